/*
 * Gives every hook a default that records its use in place of a real feature. Hooks with a value
 * store the latest one and count the call, hooks without one only count, and chat lines pile up in
 * a list. Replacing a hook ends its recording, but what it recorded before stays readable.
 */
#include "application/controller/UpdateOwners.h"

namespace dorvane {

// The lambdas capture this object's address, which is why the class cannot be copied.
UpdateOwners::UpdateOwners() {
  openChat = [this] { count("openChat"); };
  chatIsOk = [this] { return chatOk; };
  sendChatMsg = [this](const std::string& text, int type) {
    count("sendChatMsg");
    // Lines are appended here and not passed to keep, so kept("sendChatMsg") stays null.
    chatLines.emplace_back(text, type);
  };
  sendGetGift = [this] { count("sendGetGift"); };
  updataTutorialId = [this] { count("updataTutorialId"); };
  setOpenBright = [this](const std::string& v) { keep("setOpenBright", v); };
  setTollArr = [this](const std::string& v) { keep("setTollArr", v); };
  setMailList = [this](const json& v) { keep("setMailList", v); };
  // Both arguments are packed into one object with "mails" and "second", as only one value is held
  // per hook.
  setMailsList = [this](const json& v, bool second) { keep("setMailsList", json{{"mails", v}, {"second", second}}); };
  setSystemMail = [this](const std::string& v) { keep("setSystemMail", v); };
  setSigninState = [this](const json& v) { keep("setSigninState", v); };
  setFundDate = [this](const json& v) { keep("setFundDate", v); };
  setFundData = [this](const std::string& v) { keep("setFundData", v); };
  runFundRechangeFun = [this] { count("runFundRechangeFun"); };
  setDailyLogList = [this](const json& v) { keep("setDailyLogList", v); };
  setNowArr = [this](const json& v) { keep("setNowArr", v); };
  setLevelArr = [this](const json& v) { keep("setLevelArr", v); };
  setDrinkingIndex = [this](int v) { keep("setDrinkingIndex", v); };
  setWealthIndex = [this](int v) { keep("setWealthIndex", v); };
  hideLoadingCloud = [this] { count("hideLoadingCloud"); };
}

void UpdateOwners::keep(const std::string& hook, json value) {
  count(hook);
  // Overwrites the earlier value: setDrinkingIndex given 2 and then 3 leaves 3 kept and a call
  // count of 2.
  kept_[hook] = std::move(value);
}

UpdateOwners::json UpdateOwners::kept(const std::string& hook) const {
  auto it = kept_.find(hook);
  // Null also comes back when the hook was given null; calls tells the two cases apart.
  return it == kept_.end() ? json() : it->second;
}

int UpdateOwners::calls(const std::string& hook) const {
  auto it = calls_.find(hook);
  return it == calls_.end() ? 0 : it->second;
}

}  // namespace dorvane
