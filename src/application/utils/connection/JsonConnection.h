#pragma once
// One exchange with the game server: a JSON object posted to the base address plus the interface
// path, and the reply's time, update block and result announced as ConnectionEvents to the
// request object that made it (its receiver, set before call()).
//
// Only one exchange is in flight at a time (GameConfig::isRequestServer). ConnectionQueue decides
// what a new one does while another is out: a request the client started by itself waits its
// turn; a player's request waits behind automatic ones only, and is refused ("RemoteProgress")
// while another player request is out or waiting.
//
// Every sent exchange ends in exactly one of: a reply, a failure (no reply, an HTTP status other
// than 2xx, a body that is no JSON object with a result), a time-out 30 s after the send (on the
// engine clock). A late reply after the time-out is never read. A logout calls off every exchange,
// the one in flight too: it ends at once, its reply is never read.

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "application/utils/connection/ConnectionObject.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTypes.h"

namespace engine {
class HttpClient;
}

namespace dorvane {

class ConnectionEvent;

class JsonConnection : public engine::EventDispatcher, public std::enable_shared_from_this<JsonConnection> {
 public:
  using json = nlohmann::json;

  // Plain: success carries "data". Fight: success carries the whole reply.
  enum class Form { Plain, Fight };
  enum class State { Made, Waiting, Sent, Ended };

  static constexpr int kTimeoutMs = 30000;
  static constexpr const char* kContentType = "application/json;charset=UTF-8";

  JsonConnection(ConnectionObject request, Form form = Form::Plain, bool automatic = false);
  ~JsonConnection() override;

  // Sends, waits its turn or is refused. Must be owned by a shared_ptr.
  void call();

  const ConnectionObject& request() const { return request_; }
  Form form() const { return form_; }
  // Started by the client itself rather than by the player.
  bool automatic() const { return automatic_; }
  State state() const { return state_; }

  // The request object's side of the exchange: it hears every event the exchange announces,
  // before the event's listeners do, until it lets go (setReceiver(nullptr)) or the exchange is
  // abandoned. One receiver instead of a listener per event type: every tap that sends would
  // otherwise build eight listeners.
  class Receiver {
   public:
    virtual ~Receiver() = default;
    virtual void receive(const ConnectionEvent& event) = 0;
  };
  void setReceiver(std::shared_ptr<Receiver> receiver) { receiver_ = std::move(receiver); }

  // What a success reply must hold to be of use to its request (a fight's turn needs a round to
  // play); a success reply it refuses is a failed connection like an unreadable body: nothing in
  // it is applied.
  using ReplyCheck = std::function<bool(const json& reply)>;
  void setReplyCheck(ReplyCheck check) { replyCheck_ = std::move(check); }

 private:
  friend class ConnectionQueue;

  // Called by the queue.
  void send(engine::HttpClient& client);
  void wait() { state_ = State::Waiting; }
  void refuse();
  // Called off, waiting or in flight (logout): only REMOTE_CANCEL is announced, then the receiver
  // and listeners go.
  void abandon();

  void onStatus();
  void onReply(const engine::HttpResponse& response);
  void onFailure(const engine::HttpError& error);
  void onTimeout();
  // Clears the in-flight flag and lets the queue forget this exchange; true when it was still
  // in flight (an exchange ends once).
  bool end();
  void announce(const char* type, json payload = nullptr);
  // The payload by reference: a reply's blocks reach the handlers without a copy.
  void announceRef(const char* type, const json& payload);
  void dispatchGuarded(const char* type, ConnectionEvent& event);

  ConnectionObject request_;
  Form form_;
  bool automatic_;
  State state_ = State::Made;
  ReplyCheck replyCheck_;
  std::shared_ptr<Receiver> receiver_;
  engine::HttpRequest http_;
};

}  // namespace dorvane
