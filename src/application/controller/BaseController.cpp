#include "application/controller/BaseController.h"

#include <cassert>
#include <cstdio>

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

// The state of one exchange of this request object: its callbacks and its listeners. Kept apart
// per exchange, so that a callback that sends again on the same object (the version request does)
// is not unhooked when the old exchange is.
struct BaseController::Exchange {
  std::shared_ptr<JsonConnection> connection;
  std::vector<engine::Connection> listeners;
  ResultFun result;
  ErrorFun error;
  OvertimeFun overtime;
  bool isloading = true;
  bool spinnerShown = false;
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

void BaseController::addKey(std::initializer_list<std::string_view> fields) {
  addKey(std::vector<std::string>(fields.begin(), fields.end()));
}

void BaseController::addKey(const std::vector<std::string>& fields) {
  // The key covers the fields as the body carries them (lists and objects as their JSON text).
  sendObject["key"] =
      RequestKey::compute(RequestKey::encodeBody(sendObject), fields, GameConfig::getInstance().CLIENT_KEY);
}

bool BaseController::request(const std::string& interfaceName, ResultFun result, ErrorFun error, bool isloading) {
  auto path = interfacePath(interfaceName);
  if (!path) return false;
  call(*path, std::move(result), sendObject, std::move(error), nullptr, isloading);
  return true;
}

bool BaseController::requestFight(const std::string& interfaceName, ResultFun result, ErrorFun error) {
  auto path = interfacePath(interfaceName);
  if (!path) return false;
  callFight(*path, std::move(result), sendObject, std::move(error));
  return true;
}

void BaseController::call(const std::string& command, ResultFun result, const json& params, ErrorFun error,
                          OvertimeFun overtime, bool isloading, std::optional<std::string> path) {
  ConnectionObject description;
  description.path = path ? *path : GameConfig::getInstance().apiMainPath;
  description.command = command;
  description.sendParams = params;
  send(std::move(description), JsonConnection::Form::Plain, std::move(result), std::move(error), std::move(overtime),
       isloading);
}

void BaseController::callFight(const std::string& command, ResultFun result, const json& params, ErrorFun error,
                               OvertimeFun overtime, bool) {
  ConnectionObject description;
  description.path = GameConfig::getInstance().apiMainPath;
  description.command = command;
  description.sendParams = params;
  send(std::move(description), JsonConnection::Form::Fight, std::move(result), std::move(error), std::move(overtime),
       true);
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
  ex->connection = std::make_shared<JsonConnection>(std::move(description), form, automatic_);
  ex->connection->setReplyCheck(replyCheck_);
  ex->result = std::move(result);
  ex->error = std::move(error);
  ex->overtime = std::move(overtime);
  ex->isloading = isloading;
  attach(ex);
  ex->connection->call();
}

void BaseController::attach(const std::shared_ptr<Exchange>& ex) {
  // The listeners hold the request object: it lives while its exchange does.
  auto self = shared_from_this();
  auto& c = *ex->connection;
  auto on = [&](const char* type, std::function<void(Exchange&, const ConnectionEvent&)> fn) {
    ex->listeners.push_back(c.addEventListener(type, [self, ex, fn](engine::Event& e) {
      fn(*ex, static_cast<const ConnectionEvent&>(e));
    }));
  };
  on(ConnectionEvent::REMOTE_PROGRESS, [this](Exchange& x, const ConnectionEvent&) { onRefused(x); });
  on(ConnectionEvent::REMOTE_SEND, [this](Exchange& x, const ConnectionEvent&) { onSent(x); });
  on(ConnectionEvent::REMOTE_START, [](Exchange&, const ConnectionEvent&) {
    EventBus::getInstance().dispatchGameEvent("connection_start");
  });
  on(ConnectionEvent::REMOTE_UPDATA, [this](Exchange&, const ConnectionEvent& e) { onUpdate(e.EventObj()); });
  on(ConnectionEvent::REMOTE_SUCCESS, [this](Exchange& x, const ConnectionEvent& e) { onSuccess(x, e.EventObj()); });
  on(ConnectionEvent::REMOTE_ERROR, [this](Exchange& x, const ConnectionEvent& e) { onError(x, e.EventObj()); });
  on(ConnectionEvent::REMOTE_FAILED, [this](Exchange& x, const ConnectionEvent&) { onFailed(x); });
  on(ConnectionEvent::REMOTE_OVERTIME, [this](Exchange& x, const ConnectionEvent&) { onOvertime(x); });
}

void BaseController::detach(Exchange& ex) {
  // Moved out first: the listener running now is one of these.
  auto listeners = std::move(ex.listeners);
  ex.listeners.clear();
  listeners.clear();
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
  auto result = ex.result;
  if (result) result(payload);
  detach(ex);
  GameEvent e(GameEvent::GAMEEVENT_COMPLETE, payload, false);
  dispatchEvent(e);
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
