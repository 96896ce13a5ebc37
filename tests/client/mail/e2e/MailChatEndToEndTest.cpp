// The hall's mail, friends and chat entries as a player reaches them, against the local test
// server in-process: start-up, login, server entry and the hall, then each entry's screen with
// what the server holds for the veteran account. A process of its own, as the bottom bar lives for
// the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game.h"
#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/event/GameSignals.h"
#include "application/model/ChatProxy.h"
#include "application/model/EmailProxy.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"
#include "application/view/ui/components/email/MailListPopuoView.h"
#include "application/view/ui/components/friend/FriendListPopuoView.h"
#include "application/view/ui/components/mian/CentreDownMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// Drives one live client through start-up, login, area 8001 and the hall, then opens chat, mail
// and friends in a single test. enterHall takes each step only once a signal or a client state
// shows that the one before has finished, and the test body stops unless it gets a hall back.
// Replies arrive while frames run, so most results are polled with runUntil rather than read once.
// What the screens and proxies show is then compared with the in-process server and with a second
// chat client on the same port.
class MailChatEndToEnd : public testing::LiveHallFixture {
 protected:
  std::shared_ptr<MainSceneManager> enterHall() {
    int loginScreens = 0, serverLists = 0;
    // Added before the client starts, so an early login screen is not missed. The handler counts
    // by reference into locals of this function, so the connection is kept in the same scope.
    auto login = GameSignals::scenesViewSignal.add([&](const Payload& p) {
      if (p.name() == "scenes_login_view") ++loginScreens;
      if (p.name() == "scenes_area_view") ++serverLists;
    });
    // Kept in a fixture member, so it is still held after this function returns and the test body
    // goes on.
    entry = testing::startLiveClient(world);
    if (!world.driver.runUntil([&] { return loginScreens > 0; }, 3000, 30)) return nullptr;
    std::make_shared<UserLoginController>()->start(Payload().with("name", "veteran01").with("pwd", "secret03"));
    // The server list alone is not enough: area 8001 must also be open to entry before it is asked
    // for.
    if (!world.driver.runUntil([&] { return serverLists > 0 && UserAreaController::canEnter(8001); }, 600, 10))
      return nullptr;
    std::make_shared<UserAreaController>()->start(
        Payload().with("accId", GameConfig::getInstance().accId).with("serverId", 8001));
    auto& notice = NoticeManager::getInstance();
    // The notice comes between server entry and the hall, and enterGame is called only once it is
    // open.
    if (!world.driver.runUntil([&] { return notice.isOpen(); }, 600, 10)) return nullptr;
    notice.enterGame();
    std::shared_ptr<MainSceneManager> hall;
    world.driver.runUntil(
        [&] {
          // The manager is reached through UserInfoView, one of its descendants. The wait goes on
          // until the bottom menu exists as well.
          hall = findAs<MainSceneManager>("UserInfoView");
          return hall && hall->centreDownMenuView();
        },
        600, 10);
    return hall;
  }
  // The nearest ancestor of that type of the object found at the path.
  template <typename T>
  std::shared_ptr<T> findAs(const std::string& path) const {
    auto found = world.driver.find(path);
    // The walk starts at the parent, so the found object itself never matches, and a path that
    // finds nothing skips the loop. The static cast is enough because the dynamic cast has just
    // succeeded on the same pointer.
    for (auto* p = found ? found->parent() : nullptr; p; p = p->parent())
      if (auto* t = dynamic_cast<T*>(p)) return std::static_pointer_cast<T>(t->shared_from_this());
    return nullptr;
  }
  // Runs 30 frames before the capture, and deletes the picture unless DORVANE_KEEP_SHOTS is set to
  // some value. A failed ASSERT here leaves only this helper: the test is marked as failed but its
  // body carries on.
  void shoot(const std::string& name) {
    world.driver.runFrames(30);
    const auto shot = dorvane::testing::tempShot("dorvane-e2e-" + name + ".png");
    ASSERT_TRUE(world.driver.screenshot(shot.string()));
    if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
  }

};

TEST_F(MailChatEndToEnd, TheHallsMailFriendsAndChatEntriesOpenTheirScreens) {
  auto hall = enterHall();
  ASSERT_TRUE(hall) << "the hall did not open";

  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("chat_btn") != nullptr; }, 300, 10));
  ASSERT_TRUE(world.driver.tap("chat_btn"));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("ChatPopuoView/chat_panel") != nullptr; }, 300, 10));
  auto chat = world.driver.findAs<ChatPopuoView>("ChatPopuoView");
  ASSERT_TRUE(chat);
  EXPECT_TRUE(chat->visible());
  EXPECT_EQ(chat->targetLabel()->text(), "点击头像私聊");
  // Another player's line arrives escaped; the player's own line goes out and comes back.
  // The live start-up here leaves no area chosen, so the chat socket is opened for area 8001 by hand.
  if (!ChatProxy::getInstance().isOk) {
    GameConfig::getInstance().areaid = 8001;
    ChatProxy::getInstance().openChat();
  }
  ASSERT_TRUE(world.driver.runUntil([&] { return ChatProxy::getInstance().isOk; }, 600, 10))
      << "chat endpoint " << ChatProxy::getInstance().host() << ":" << ChatProxy::getInstance().port();
  testing::SecondClient other(world.server.chat().port());
  ASSERT_TRUE(other.connected());
  other.login(90001);
  // The two logins are the game client and the second client. Waiting for both keeps the line from
  // being sent before either can take part.
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.chat().loggedInCount() == 2; }, 600, 10))
      << world.server.chat().loggedInCount() << " logged in";
  other.say(90001, "<b>阿青</b>", "<i>大</i>家好", 2);
  ASSERT_TRUE(world.driver.runUntil([&] { return chat->list()->listPanel->numItems() >= 2; }, 600, 10));
  const auto& lines = ChatProxy::getInstance().chatList();
  // A copy of the text, so lines that arrive later do not affect the checks below.
  const std::string received = lines.back()->message;
  EXPECT_EQ(received.find("<b>"), std::string::npos) << received;
  EXPECT_EQ(received.find("<i>"), std::string::npos) << received;
  // The two checks above would also pass if the markup had been stripped. Finding the escaped form
  // shows that the text was kept.
  EXPECT_NE(received.find("&lt;i&gt;大"), std::string::npos) << received;
  chat->input()->setText("你好<u>x</u>");
  chat->sendLine();
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // The server holds the player's line with its tags as typed, so sending does not escape
        // it. The copy that comes back into worldList must no longer contain the raw tag.
        for (const auto& l : world.server.chat().lines())
          if (l.message == "你好<u>x</u>" && l.chatType == 2) return true;
        return false;
      },
      600, 10));
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return ChatProxy::getInstance().worldList().size() == 2; }, 600, 10)) << "the own line comes back";
  EXPECT_EQ(ChatProxy::getInstance().worldList().back()->message.find("<u>x"), std::string::npos);
  shoot("chat");
  chat->closeChat();
  // Gives the closing 40 frames before visibility is read.
  world.driver.runFrames(40);
  EXPECT_FALSE(chat->visible());

  // Raised by hand so that the check after the request can show that opening the mail screen
  // clears it.
  EmailProxy::getInstance().isEmail = true;
  ASSERT_TRUE(world.driver.tap("mail_btn"));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("MailListPopuoView/mail_panel") != nullptr; }, 600, 10));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("getAllMails") >= 1; }, 600, 10));
  EXPECT_FALSE(EmailProxy::getInstance().isEmail);
  // The request count shows only that the server was asked; a filled list shows that the reply was
  // taken in.
  ASSERT_TRUE(world.driver.runUntil([&] { return !EmailProxy::getInstance().getMailList().empty(); }, 600, 10));
  shoot("mail");

  // The friend screen is opened by dispatching its scene signal, not by tapping a button.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_friend_view"));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("FriendListPopuoView/friend_panel") != nullptr; }, 600, 10));
  auto friends = world.driver.findAs<FriendListPopuoView>("FriendListPopuoView");
  ASSERT_TRUE(friends);
  // The panel can exist before its data, so the count is polled, and the last text seen is printed
  // if it never matches.
  ASSERT_TRUE(world.driver.runUntil([&] { return friends->countText() == "3/999"; }, 600, 10)) << friends->countText();
  shoot("friends");
}

}  // namespace
}  // namespace dorvane
