#pragma once
// The mail suites' fixture: veteran01 (80031) signed in on area 8001 of the in-process test
// server, the mail and friend interfaces mapped, the error table loaded and the mail keys of the
// reply update pointed at the mail proxy.

#include <memory>

#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/model/EmailProxy.h"
#include "application/model/FriendProxy.h"
#include "application/utils/connection/EmailJson.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane::testing {

inline constexpr int kVeteranUid = 80031;

class MailTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    auto& config = GameConfig::getInstance();
    nlohmann::json paths = nlohmann::json::object();
    for (const char* name : {"login", "selServer", "getAllMails", "delMail", "sendMailToSystem", "getFriends",
                             "getApplications", "findFriend", "randFriend", "sendApplicationMessage",
                             "sendAddFriendMessage", "delFriend", "givePower", "getPower"})
      paths[name] = name;
    config.setHttpInterface(paths);
    config.setErrorXml(shippedTable("errorxml"));
    EmailProxy::getInstance().dispose();
    EmailProxy::getInstance().connectUpdateHooks();
    signIn("veteran01", "secret03", 1003);
  }
  void TearDown() override {
    EmailProxy::getInstance().dispose();
    FriendProxy::getInstance().dispose();
    AccountTest::TearDown();
  }

  void signIn(const char* name, const char* pwd, int accId) {
    std::make_shared<UserLoginController>()->start(Payload(nlohmann::json{{"name", name}, {"pwd", pwd}}));
    ASSERT_TRUE(runUntilIdle());
    GameConfig::getInstance().areaid = 8001;
    std::make_shared<UserAreaController>()->start(Payload(nlohmann::json{{"accId", accId}, {"serverId", 8001}}));
    ASSERT_TRUE(runUntilIdle());
    NoticeManager::getInstance().show(false);
    ASSERT_FALSE(GameConfig::getInstance().tid.empty());
  }
  // Logout as the client does it, then another account.
  void signInAgain(const char* name, const char* pwd, int accId) {
    AppModelList::getInstance().cdataModel().bowOut();
    signIn(name, pwd, accId);
  }

  // The cache file as written.
  static nlohmann::json cacheFile() {
    auto bytes = engine::FileSystem::getInstance().readStorage(EmailJson::kPath);
    if (!bytes) return nlohmann::json();
    return nlohmann::json::parse(*bytes, nullptr, false);
  }
  static std::vector<int> listedIds() {
    std::vector<int> out;
    for (const auto& m : EmailProxy::getInstance().getMailList()) out.push_back(m->umailId);
    return out;
  }
};

}  // namespace dorvane::testing
