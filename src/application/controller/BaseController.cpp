#include "application/controller/BaseController.h"

#include <cassert>
#include <cstdio>
#include <exception>
#include <utility>

#include "application/GameConfig.h"
#include "application/controller/ErrorController.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/ConnectionEvent.h"
#include "application/utils/connection/RequestKey.h"
#include "engine/data/Json.h"
#include "system/event/EventBus.h"
#include "system/event/GameEvent.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// The error id as a whole number: a number cut to its integer part, a numeric text read, a list
// of one id read as that id; anything else is 0 (and so asks for a new login).
int wholeErrorId(const json& eid) {
  if (eid.is_array()) return eid.size() == 1 ? wholeErrorId(eid.front()) : 0;
  return engine::asInt(eid, 0);
}

}  // namespace

// The state of one exchange of this request object: its callbacks, and the request object, which
// lives while its exchange does. Kept apart per exchange, so that a callback that sends again on
// the same object (the version request does) is not unhooked when the old exchange is.
struct BaseController::Exchange : JsonConnection::Receiver {
  std::shared_ptr<BaseController> owner;
  std::shared_ptr<JsonConnection> connection;
  ResultFun result;
  ErrorFun error;
  OvertimeFun overtime;
  bool isloading = true;
  bool spinnerShown = false;

  void receive(const ConnectionEvent& e) override { owner->route(*this, e); }
};

BaseController::BaseController() = default;
BaseController::~BaseController() = default;

void BaseController::start(const Payload&) {}

std::optional<std::string> BaseController::interfacePath(const std::string& name) {
  auto path = GameConfig::getInstance().getHttpInterface(name);
  if (!path || path->empty()) return std::nullopt;
  return path;
}

void BaseController::beginPlayerSend() {
  beginSend();
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
}

void BaseController::copyField(const Payload& data, const std::string& key) {
  if (data.hasPlain(key)) sendObject[key] = data.value(key);
}

// The key covers the fields as the body carries them (lists and objects as their JSON text).
void BaseController::addKey(std::initializer_list<std::string_view> fields) {
  sendObject["key"] = RequestKey::sign(sendObject, fields, GameConfig::getInstance().CLIENT_KEY);
}

void BaseController::addKey(const std::vector<std::string>& fields) {
  sendObject["key"] = RequestKey::sign(sendObject, fields, GameConfig::getInstance().CLIENT_KEY);
}

bool BaseController::request(const std::string& interfaceName, ResultFun result, ErrorFun error, bool isloading) {
  return sendFields(interfaceName, JsonConnection::Form::Plain, std::move(result), std::move(error), isloading);
}

bool BaseController::requestFight(const std::string& interfaceName, ResultFun result, ErrorFun error) {
  return sendFields(interfaceName, JsonConnection::Form::Fight, std::move(result), std::move(error), true);
}

// The body fields go with the request (moved, not copied): start builds them anew.
bool BaseController::sendFields(const std::string& interfaceName, JsonConnection::Form form, ResultFun result,
                                ErrorFun error, bool isloading) {
  auto path = interfacePath(interfaceName);
  if (!path) return false;
  send(describe(GameConfig::getInstance().apiMainPath, std::move(*path), std::exchange(sendObject, json::object())),
       form, std::move(result), std::move(error), nullptr, isloading);
  return true;
}

void BaseController::call(const std::string& command, ResultFun result, const json& params, ErrorFun error,
                          OvertimeFun overtime, bool isloading, std::optional<std::string> path) {
  send(describe(path ? std::move(*path) : GameConfig::getInstance().apiMainPath, command, params),
       JsonConnection::Form::Plain, std::move(result), std::move(error), std::move(overtime), isloading);
}

void BaseController::callFight(const std::string& command, ResultFun result, const json& params, ErrorFun error,
                               OvertimeFun overtime, bool) {
  send(describe(GameConfig::getInstance().apiMainPath, command, params), JsonConnection::Form::Fight,
       std::move(result), std::move(error), std::move(overtime), true);
}

ConnectionObject BaseController::describe(std::string path, std::string command, json params) {
  ConnectionObject description;
  description.path = std::move(path);
  description.command = std::move(command);
  description.sendParams = std::move(params);
  return description;
}

void BaseController::send(ConnectionObject description, JsonConnection::Form form, ResultFun result, ErrorFun error,
                          OvertimeFun overtime, bool isloading) {
  if (weak_from_this().expired()) {
    // Our own mistake: nothing would keep the request alive until its reply.
    assert(!"a request object must be owned by a shared_ptr");
    std::fprintf(stderr, "[net] %s: the request object is not shared; nothing was sent\n", description.command.c_str());
    return;
  }
  auto ex = std::make_shared<Exchange>();
  ex->owner = shared_from_this();
  ex->connection = std::make_shared<JsonConnection>(std::move(description), form, automatic_);
  ex->connection->setReplyCheck(replyCheck_);
  ex->result = std::move(result);
  ex->error = std::move(error);
  ex->overtime = std::move(overtime);
  ex->isloading = isloading;
  // Hears every event type of the exchange from before it is sent.
  ex->connection->setReceiver(ex);
  ex->connection->call();
}

void BaseController::route(Exchange& ex, const ConnectionEvent& e) {
  const std::string& type = e.type();
  if (type == ConnectionEvent::REMOTE_PROGRESS) onRefused(ex);
  else if (type == ConnectionEvent::REMOTE_SEND) onSent(ex);
  else if (type == ConnectionEvent::REMOTE_START) EventBus::getInstance().dispatchGameEvent("connection_start");
  else if (type == ConnectionEvent::REMOTE_UPDATA) onUpdate(e.EventObj());
  else if (type == ConnectionEvent::REMOTE_SUCCESS) onSuccess(ex, e.EventObj());
  else if (type == ConnectionEvent::REMOTE_ERROR) onError(ex, e.EventObj());
  else if (type == ConnectionEvent::REMOTE_FAILED) onFailed(ex);
  else if (type == ConnectionEvent::REMOTE_OVERTIME) onOvertime(ex);
  else if (type == ConnectionEvent::REMOTE_CANCEL) onCancelled(ex);
}

void BaseController::detach(Exchange& ex) {
  // The exchange holds its receiver for the call that runs now.
  ex.connection->setReceiver(nullptr);
}

void BaseController::onRefused(Exchange& ex) {
  detach(ex);
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = kBusyText;
  GameSignals::promptSignal.dispatch(prompt);
}

void BaseController::onSent(Exchange& ex) {
  if (!ex.isloading) return;
  ex.spinnerShown = true;
  GameSignals::showLoadingSignal.dispatch();
}

void BaseController::onUpdate(const json& data) {
  UpdateController::getInstance().updateUser(data);
  GameEvent e(GameEvent::GAMEEVENT_UPDATE, {}, false);
  dispatchEvent(e);
}

void BaseController::hideSpinner(Exchange& ex) {
  if (!ex.spinnerShown) return;
  ex.spinnerShown = false;
  GameSignals::hideLoadingSignal.dispatch();
}

void BaseController::onSuccess(Exchange& ex, const json& payload) {
  auto self = shared_from_this();
  hideSpinner(ex);
  // Unhooked before the callback, so that a callback that throws cannot keep the exchange and
  // this object holding each other.
  detach(ex);
  if (auto result = ex.result) {
    try {
      result(payload);
    } catch (const std::exception& e) {
      // A reply the callback cannot use is a failed connection: a fight being loaded is called
      // off and nothing waits for good. The update block has been applied already and stays.
      std::fprintf(stderr, "[net] %s: the success callback failed (%s); the connection failed\n",
                   ex.connection->request().command.c_str(), e.what());
      runFailFun();
      failConnection(ex);
      return;
    }
  }
  GameEvent e(GameEvent::GAMEEVENT_COMPLETE, payload, false);
  dispatchEvent(e);
}

void BaseController::onCancelled(Exchange& ex) {
  hideSpinner(ex);
  detach(ex);
}

void BaseController::onError(Exchange& ex, const json& error) {
  auto self = shared_from_this();
  hideSpinner(ex);
  auto own = ex.error;
  detach(ex);
  runFailFun();
  if (own) {
    own(error);
    return;
  }
  const json* raw = engine::findKey(error, "eid");
  const int eid = wholeErrorId(raw ? *raw : json());
  if (eid <= 1000) StaticFunctionClass::showLogin();
  else ErrorController::show(eid);
}

void BaseController::onFailed(Exchange& ex) {
  auto self = shared_from_this();
  hideSpinner(ex);
  detach(ex);
  runFailFun();
  failConnection(ex);
}

void BaseController::onOvertime(Exchange& ex) {
  auto self = shared_from_this();
  hideSpinner(ex);
  auto overtime = ex.overtime;
  detach(ex);
  runFailFun();
  if (overtime) {
    overtime();
    return;
  }
  GameEvent e(GameEvent::GAMEEVENT_CONNECTION_ERROR, {}, false);
  dispatchEvent(e);
  // Nobody else acts on it: without a route of its own the player would wait for nothing.
  failConnection(ex);
}

void BaseController::runFailFun() {
  if (auto fun = failFun_) fun();
}

void BaseController::failConnection(Exchange& ex) {
  if (GameConfig::getInstance().isStartGame) {
    StaticFunctionClass::showLogin();
    return;
  }
  if (auto own = ex.error) {
    own(json());
    return;
  }
  // Before the game has started there is no login to go back to: offer to send it again.
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = kRetryText;
  prompt->okFun = [self = shared_from_this(), request = ex.connection->request(), form = ex.connection->form(),
                   result = ex.result, overtime = ex.overtime, isloading = ex.isloading] {
    self->send(request, form, result, nullptr, overtime, isloading);
  };
  GameSignals::promptSignal.dispatch(prompt);
}

}  // namespace dorvane
