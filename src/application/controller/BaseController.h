#pragma once
// The base of every request class. A request class fills `sendObject` in its start(data), signs
// it with addKey over its key fields, looks its interface path up by name and sends through
// call (the reply's "data" goes to the success callback) or callFight (the whole reply does).
//
// Order of one exchange: the reply's "time" sets the server clock, its "data" is applied to the
// model by UpdateController, and only then does "result" pick the success callback or the error
// route. Error route: the request's own error callback when it has one; otherwise an id of 1000 or
// less asks the player to log in again and a larger id shows its error-table text ("请求失败（id）"
// when the table has none). No answer (a transport failure, an HTTP error status, a body that is
// no JSON object with a result, a time-out without a time-out callback) applies nothing and takes
// the failed-connection route: the re-login prompt once the game has started; before, the error
// callback, or a prompt that sends the request again. A success callback that throws takes that
// route too, the update block already applied. A logout calls every exchange off: the spinner
// goes and no callback runs.
//
//   class MailCountController : public BaseController {
//    public:
//     void start(const Payload& data) override {
//       beginSend();
//       sendObject["uid"] = player's uId; sendObject["tid"] = GameConfig::getInstance().tid;
//       addKey({"uid", "tid"});
//       request("mailCount", [](const json& d) { ... });
//     }
//   };
//   std::make_shared<MailCountController>()->start(data);   // keeps itself alive until it ends
//
// A request object must be owned by a shared_ptr: the exchange holds it until the exchange ends.
// Requests the client starts by itself (not a tap) call setAutomatic(true) before start: they wait
// for the exchange in flight instead of being refused.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/utils/connection/JsonConnection.h"
#include "system/libraries/mvc/Controller.h"

namespace dorvane {

class BaseController : public Controller, public std::enable_shared_from_this<BaseController> {
 public:
  using json = nlohmann::json;
  // The payload: "data" (plain form, null when the reply has none) or the whole reply (fight).
  using ResultFun = std::function<void(const json& payload)>;
  // {"eid": the raw "result"} for an error reply; null for a transport failure before the game
  // started.
  using ErrorFun = std::function<void(const json& error)>;
  using OvertimeFun = std::function<void()>;

  static constexpr const char* kBusyText = "这次请求没有结束之前，服务器不接受新的请求！";
  // The prompt of a failed connection before the game has started; its ok sends again.
  static constexpr const char* kRetryText = "连接服务器失败，请检查网络后点击确定重试。";

  BaseController();
  ~BaseController() override;

  // Overridden by every request class; nothing here.
  void start(const Payload& data = Payload()) override;

  // Plain form. `command` is the interface path; `path` the base address (none: the current
  // apiMainPath).
  void call(const std::string& command, ResultFun result, const json& params, ErrorFun error = nullptr,
            OvertimeFun overtime = nullptr, bool isloading = true, std::optional<std::string> path = std::nullopt);
  // Fight form: always the current apiMainPath and always the spinner.
  void callFight(const std::string& command, ResultFun result, const json& params, ErrorFun error = nullptr,
                 OvertimeFun overtime = nullptr, bool isloading = true);

  // Started by the client itself (timers, tutorial saves, table checks), not by the player.
  void setAutomatic(bool automatic) { automatic_ = automatic; }
  bool automatic() const { return automatic_; }

  // Runs when an exchange of this object ends without success (a refusal of any id, a failed
  // connection, a time-out), just before its route (the prompt or the request's own error or
  // time-out callback): a request that must not leave its caller waiting (a fight's turn) ends
  // there, and what it tears down cannot take the route's prompt with it.
  void setFailFun(std::function<void()> fun) { failFun_ = std::move(fun); }
  // A success reply this check refuses takes the failed-connection route and applies nothing, as
  // an unreadable body does.
  void setReplyCheck(JsonConnection::ReplyCheck check) { replyCheck_ = std::move(check); }

  // The body fields of the current request; start builds them anew.
  json sendObject = json::object();

  // The path of an interface name; nothing for a name without an entry or with an empty one,
  // and then the request sends nothing at all.
  static std::optional<std::string> interfacePath(const std::string& name);

 protected:
  // Makes sendObject a new empty object.
  void beginSend() { sendObject = json::object(); }
  // Makes sendObject a new object with the player's "uid" (0 before a role is chosen) and "tid".
  void beginPlayerSend();
  // Puts the plain value of `key` into sendObject as it is, null included; an absent key stays
  // absent.
  void copyField(const Payload& data, const std::string& key);
  // Stores "key": the request key over the fields of sendObject, in this order.
  void addKey(std::initializer_list<std::string_view> fields);
  void addKey(const std::vector<std::string>& fields);

  // Looks the interface name up and sends sendObject as call / callFight do; false (nothing sent,
  // no callback ever) when the name maps to no path. The fields go with the request: sendObject
  // is empty afterwards.
  bool request(const std::string& interfaceName, ResultFun result, ErrorFun error = nullptr, bool isloading = true);
  bool requestFight(const std::string& interfaceName, ResultFun result, ErrorFun error = nullptr);

 private:
  struct Exchange;

  void send(ConnectionObject description, JsonConnection::Form form, ResultFun result, ErrorFun error,
            OvertimeFun overtime, bool isloading);
  bool sendFields(const std::string& interfaceName, JsonConnection::Form form, ResultFun result, ErrorFun error,
                  bool isloading);
  static ConnectionObject describe(std::string path, std::string command, json params);
  void route(Exchange& ex, const ConnectionEvent& e);
  void onRefused(Exchange& ex);
  void onSent(Exchange& ex);
  void onUpdate(const json& data);
  void onSuccess(Exchange& ex, const json& payload);
  void onError(Exchange& ex, const json& error);
  void onFailed(Exchange& ex);
  void onOvertime(Exchange& ex);
  void onCancelled(Exchange& ex);
  // The route of a connection that brought no answer: the re-login prompt once the game has
  // started; before, the request's error callback or a prompt that sends it again.
  void failConnection(Exchange& ex);
  void hideSpinner(Exchange& ex);
  // Unhooks this request from the exchange that ended (never from a newer one).
  static void detach(Exchange& ex);

  void runFailFun();

  bool automatic_ = false;
  std::function<void()> failFun_;
  JsonConnection::ReplyCheck replyCheck_;
};

}  // namespace dorvane
