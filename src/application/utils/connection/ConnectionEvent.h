#pragma once
// The events one exchange announces to the request object that made it. The payload (`EventObj`)
// is a JSON value, null where the table below gives none.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/event/Event.h"

namespace dorvane {

class ConnectionEvent : public engine::Event {
 public:
  using json = nlohmann::json;

  ConnectionEvent(std::string type, json eventObj = nullptr)
      : engine::Event(std::move(type), false), eventObj_(std::move(eventObj)) {}
  // Refers to a value that outlives the dispatch (the reply being read) instead of copying it.
  static ConnectionEvent referring(std::string type, const json& eventObj) {
    ConnectionEvent e(std::move(type));
    e.ref_ = &eventObj;
    return e;
  }

  const json& EventObj() const { return ref_ ? *ref_ : eventObj_; }

  // Refused: another exchange is in flight.
  static constexpr const char* REMOTE_PROGRESS = "RemoteProgress";
  // The post went out (a waiting request goes out later than its start).
  static constexpr const char* REMOTE_SEND = "RemoteSend";
  // The HTTP status of the reply arrived.
  static constexpr const char* REMOTE_START = "RemoteStart";
  // The reply carries "data": its value.
  static constexpr const char* REMOTE_UPDATA = "RemoteUpdata";
  // Success: "data" (plain form) or the whole reply (fight form).
  static constexpr const char* REMOTE_SUCCESS = "RemoteSuccess";
  // Error: {"eid": the raw value of "result"}.
  static constexpr const char* REMOTE_ERROR = "RemoteError";
  // No answer of the game server: the transport failed, or the reply had an HTTP error status or
  // was no JSON object with a result.
  static constexpr const char* REMOTE_FAILED = "RemoteFailed";
  // No reply within the time-out.
  static constexpr const char* REMOTE_OVERTIME = "RemoteOvertime";
  // Called off by a logout, waiting or in flight: no reply will be read; what the exchange showed
  // (the spinner) goes, and no handler runs.
  static constexpr const char* REMOTE_CANCEL = "RemoteCancel";

 private:
  json eventObj_;
  const json* ref_ = nullptr;
};

}  // namespace dorvane
