#pragma once
// The operations the reply update (and the error prompt) hands to feature parts that are not
// built yet: the chat link, gifts, the tutorial, the story map, mail, sign-in, the growth fund,
// the activities and the fight's loading cloud. Each is a hook that a feature, once built,
// points at its proxy, independently of the others:
//
//   UpdateController::getInstance().owners().setMailList = [](const json& v) {
//     EmailProxy::getInstance().setMailList(v);
//   };
//
// Until then a hook keeps what it is given (kept, calls), so nothing the server sends is lost and
// a feature built later, and the tests, can read it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class UpdateOwners {
 public:
  using json = nlohmann::json;

  // Every hook keeps what it is given.
  UpdateOwners();
  UpdateOwners(const UpdateOwners&) = delete;
  UpdateOwners& operator=(const UpdateOwners&) = delete;

  // Chat: connect to the chosen server's chat endpoint; whether it is logged in; send a line.
  std::function<void()> openChat;
  std::function<bool()> chatIsOk;
  std::function<void(const std::string& text, int type)> sendChatMsg;
  // Gifts: fetch the gift list (the rewards that did not fit into a full bag wait there).
  std::function<void()> sendGetGift;
  // Tutorial: take over the player record's tutorialId and tutorialCompleted.
  std::function<void()> updataTutorialId;
  // Story map: the opened maps, the stars per stage.
  std::function<void(const std::string& maps)> setOpenBright;
  std::function<void(const std::string& points)> setTollArr;
  // Mail.
  std::function<void(const json& mails)> setMailList;
  std::function<void(const json& mails, bool second)> setMailsList;
  std::function<void(const std::string& systemMails)> setSystemMail;
  // Sign-in.
  std::function<void(const json& awardLogin)> setSigninState;
  // Growth fund: purchase date, the claim string, then the open fund screen's refresh.
  std::function<void(const json& udate)> setFundDate;
  std::function<void(const std::string& fundstr)> setFundData;
  std::function<void()> runFundRechangeFun;
  // Activities.
  std::function<void(const json& value)> setDailyLogList;
  std::function<void(const json& value)> setNowArr;
  std::function<void(const json& value)> setLevelArr;
  std::function<void(int index)> setDrinkingIndex;
  std::function<void(int index)> setWealthIndex;
  // The fight's loading cloud is withdrawn (a fight that failed to load).
  std::function<void()> hideLoadingCloud;

  // --- what the keeping hooks hold
  // The last value a hook was given; null when it never ran.
  json kept(const std::string& hook) const;
  int calls(const std::string& hook) const;
  // Whether the chat link counts as logged in (read by the keeping chatIsOk).
  bool chatOk = false;
  // The lines the keeping sendChatMsg was asked for, oldest first, with their chat type.
  std::vector<std::pair<std::string, int>> chatLines;

 private:
  void count(const std::string& hook) { ++calls_[hook]; }
  void keep(const std::string& hook, json value);

  std::map<std::string, json> kept_;
  std::map<std::string, int> calls_;
};

}  // namespace dorvane
