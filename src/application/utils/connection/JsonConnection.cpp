#include "application/utils/connection/JsonConnection.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>

#include "application/GameConfig.h"
#include "application/utils/connection/ConnectionEvent.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "application/utils/connection/RequestKey.h"
#include "engine/data/Json.h"
#include "engine/net/HttpClient.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// 0 or a negative whole number within 32 bits. A fraction, a text, a list, a truth value, null or
// anything above 0 is an error id.
bool isSuccessResult(const json& result) {
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  if (result.is_number_integer()) {
    if (result.is_number_unsigned()) return result.get<std::uint64_t>() == 0;
    const std::int64_t v = result.get<std::int64_t>();
    return v <= 0 && v >= static_cast<std::int64_t>(lo);
  }
  if (result.is_number_float()) {
    const double d = result.get<double>();
    return std::isfinite(d) && d == std::trunc(d) && d <= 0 && d >= lo;
  }
  return false;
}

}  // namespace

JsonConnection::JsonConnection(ConnectionObject request, Form form, bool automatic)
    : request_(std::move(request)), form_(form), automatic_(automatic) {}

JsonConnection::~JsonConnection() = default;

void JsonConnection::call() {
  if (state_ != State::Made) return;
  ConnectionQueue::getInstance().submit(shared_from_this());
}

void JsonConnection::send(engine::HttpClient& client) {
  GameConfig::getInstance().isRequestServer = true;
  state_ = State::Sent;
  std::weak_ptr<JsonConnection> weak = weak_from_this();
  engine::HttpHandlers handlers;
  handlers.onStatus = [weak](int) {
    if (auto self = weak.lock()) self->onStatus();
  };
  handlers.onComplete = [weak](const engine::HttpResponse& r) {
    if (auto self = weak.lock()) self->onReply(r);
  };
  handlers.onError = [weak](const engine::HttpError& e) {
    if (auto self = weak.lock()) self->onFailure(e);
  };
  handlers.onTimeout = [weak] {
    if (auto self = weak.lock()) self->onTimeout();
  };
  http_ = client.post(request_.url(), RequestKey::bodyText(request_.sendParams), kContentType, std::move(handlers),
                      kTimeoutMs);
  announce(ConnectionEvent::REMOTE_SEND);
}

void JsonConnection::refuse() {
  state_ = State::Ended;
  announce(ConnectionEvent::REMOTE_PROGRESS);
}

void JsonConnection::abandon() {
  // One in flight frees the link now; its reply, should it come, is never read.
  end();
  state_ = State::Ended;
  announce(ConnectionEvent::REMOTE_CANCEL);
  receiver_.reset();
  removeEventListeners();
}

void JsonConnection::onStatus() {
  if (state_ == State::Sent) announce(ConnectionEvent::REMOTE_START);
}

void JsonConnection::onReply(const engine::HttpResponse& response) {
  auto self = shared_from_this();
  if (!end()) return;
  // Only a 2xx reply whose body is a JSON object with a result is an answer of the game server; a
  // gateway's error page, a cut body or a proxy's 200 without a result is a failed connection,
  // and nothing in it is applied.
  std::optional<json> parsed = engine::parseJson(response.body);
  const char* problem = nullptr;
  if (response.status < 200 || response.status > 299) problem = "an HTTP error status";
  else if (!parsed || !parsed->is_object()) problem = "a body that is not a JSON object";
  else if (!engine::findKey(*parsed, "result")) problem = "no result";
  else if (replyCheck_ && isSuccessResult(*engine::findKey(*parsed, "result")) && !replyCheck_(*parsed))
    problem = "nothing its request can use";
  if (problem) {
    std::fprintf(stderr, "[net] %s: the reply (HTTP %d) has %s; the connection failed\n", request_.command.c_str(),
                 response.status, problem);
    announce(ConnectionEvent::REMOTE_FAILED);
    ConnectionQueue::getInstance().drain();
    return;
  }
  const json reply = std::move(*parsed);
  if (const json* time = engine::findKey(reply, "time"); time && (time->is_number() || time->is_string())) {
    const double seconds = engine::asDouble(*time, std::nan(""));
    if (std::isfinite(seconds)) SysTimeEventManager::getInstance().systimeNum = seconds;
  }
  if (const json* data = engine::findKey(reply, "data"); data && !data->is_null()) {
    announceRef(ConnectionEvent::REMOTE_UPDATA, *data);
  }
  const json& result = *engine::findKey(reply, "result");
  if (isSuccessResult(result)) {
    static const json kNone;
    const json* data = engine::findKey(reply, "data");
    announceRef(ConnectionEvent::REMOTE_SUCCESS, form_ == Form::Fight ? reply : (data ? *data : kNone));
  } else {
    announce(ConnectionEvent::REMOTE_ERROR, json{{"eid", result}});
  }
  ConnectionQueue::getInstance().drain();
}

void JsonConnection::onFailure(const engine::HttpError& error) {
  auto self = shared_from_this();
  if (!end()) return;
  std::fprintf(stderr, "[net] %s: no reply (%s)\n", request_.command.c_str(), error.message.c_str());
  announce(ConnectionEvent::REMOTE_FAILED);
  ConnectionQueue::getInstance().drain();
}

void JsonConnection::onTimeout() {
  auto self = shared_from_this();
  if (!end()) return;
  std::fprintf(stderr, "[net] %s: no reply within %d s\n", request_.command.c_str(), kTimeoutMs / 1000);
  announce(ConnectionEvent::REMOTE_OVERTIME);
  ConnectionQueue::getInstance().drain();
}

bool JsonConnection::end() {
  if (state_ != State::Sent) return false;
  state_ = State::Ended;
  GameConfig::getInstance().isRequestServer = false;
  // A late reply after a time-out is never read.
  http_.cancel();
  ConnectionQueue::getInstance().release(this);
  return true;
}

void JsonConnection::announce(const char* type, json payload) {
  ConnectionEvent event(type, std::move(payload));
  dispatchGuarded(type, event);
}

void JsonConnection::announceRef(const char* type, const json& payload) {
  ConnectionEvent event = ConnectionEvent::referring(type, payload);
  dispatchGuarded(type, event);
}

void JsonConnection::dispatchGuarded(const char* type, ConnectionEvent& event) {
  try {
    // Held for the call: the receiver may let go of itself while it runs.
    if (const auto receiver = receiver_) receiver->receive(event);
    dispatchEvent(event);
  } catch (const std::exception& e) {
    // A handler that trips over a reply must not take the link down with it.
    std::fprintf(stderr, "[net] %s: a %s handler failed: %s\n", request_.command.c_str(), type, e.what());
  }
}

}  // namespace dorvane
