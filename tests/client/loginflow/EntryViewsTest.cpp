// The login, registration, server-list and role screens on their own, against the local test
// server: the form checks and their messages, the remembered login, the error lines of a refused
// registration, the server rows and their choice, maintenance, and the role name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/utils/connection/LoginDataFile.h"
#include "application/view/ui/components/area/AreaListItemClass.h"
#include "application/view/ui/components/area/AreaListPopuoView.h"
#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelTable.h"
#include "application/view/ui/components/login/LoginInitPopuoView.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "application/view/ui/components/login/RegisterPopuoView.h"
#include "application/view/ui/components/role/RolePopuoView.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TInputText.h"
#include "tests/client/loginflow/LoginFlowSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Exercises the entry screens in two ways: the form checks are called as plain static functions,
// and the views are opened in an EntryWorld, tapped and typed into, with the test server's request
// log showing what was sent. Remembered logins, server rows and channel adapters are set up before
// a view opens, because the view takes its first state from them. Most of the later tests build on
// one base fixture, which adds server rows or a counting channel adapter where needed.
TEST(EntryChecks, EachFormReportsItsFirstFailedCheck) {
  struct LoginCase {
    const char* name;
    const char* pwd;
    const char* failure;
  };
  // The rows follow the order of the checks: name before password, empty before too short. "abcde"
  // with an empty password breaks two rules but gets only the name's message. Five bytes are
  // refused and six pass.
  const LoginCase login[] = {
      {"", "", "用户名不能为空"},          {"abcde", "", "用户名不能小于6个字节"},
      {"abcdef", "", "密码不能为空"},      {"abcdef", "12345", "密码不能小于6个字节"},
      {"abcdef", "123456", ""},
  };
  for (const auto& c : login) EXPECT_EQ(LoginPopuoView::checkForm(c.name, c.pwd), c.failure) << c.name << "/" << c.pwd;

  struct RegisterCase {
    const char* name;
    const char* pwd;
    const char* repwd;
    bool nameOk, valid;
    const char* nameLine;
    const char* passwordLine;
  };
  // A failed name ends the check, so "abcde" with two empty passwords leaves the password line
  // empty. Once the name is good, nameOk stays true whatever the passwords do, and valid needs
  // both parts.
  const RegisterCase reg[] = {
      {"", "123456", "123456", false, false, "用户名不能为空", ""},
      {"abcde", "", "", false, false, "用户名不能小于6个字节", ""},
      {"abcdef", "", "", true, false, "", "密码不能为空"},
      {"abcdef", "12345", "12345", true, false, "", "密码不能小于6个字节"},
      {"abcdef", "123456", "123457", true, false, "", "两次输入的密码不一致，请重新输入"},
      {"abcdef", "123456", "123456", true, true, "", ""},
  };
  for (const auto& c : reg) {
    const auto r = RegisterPopuoView::checkForm(c.name, c.pwd, c.repwd);
    EXPECT_EQ(r.nameOk, c.nameOk) << c.name;
    EXPECT_EQ(r.valid, c.valid) << c.name << "/" << c.pwd << "/" << c.repwd;
    EXPECT_EQ(r.nameLine, c.nameLine) << c.name;
    EXPECT_EQ(r.passwordLine, c.passwordLine) << c.name << "/" << c.pwd << "/" << c.repwd;
  }

  // Characters, not bytes: three Chinese characters are a long enough role name.
  EXPECT_EQ(RolePopuoView::checkName(""), "用户名不能为空");
  EXPECT_EQ(RolePopuoView::checkName("ab"), "用户名不能小于3个字符");
  // These two characters take six bytes in UTF-8, so a count of bytes would let them through.
  EXPECT_EQ(RolePopuoView::checkName("试剑"), "用户名不能小于3个字符");
  EXPECT_EQ(RolePopuoView::checkName("abc"), "");
  EXPECT_EQ(RolePopuoView::checkName("试剑客"), "");
}

// googletest builds a new fixture object for each test, so every test here starts with its own
// world and an empty request log. The two accessors only shorten the way to the world's driver and
// server.
class EntryViews : public ::testing::Test {
 protected:
  engine::TestDriver& driver() { return w.world.driver; }
  testserver::TestGameServer& server() { return w.world.server; }

  testing::EntryWorld w;
};

TEST_F(EntryViews, TheLoginFormIsPrefilledFromTheRememberedLoginAndTheFirstFocusClearsAField) {
  ASSERT_TRUE(w.world.started);
  // Has to come before the view is shown, since the form is filled from the remembered login as it
  // opens.
  LoginDataFile::rememberLogin("tester01", "secret01");
  auto view = w.show<LoginPopuoView>();
  EXPECT_TRUE(view->missingControls().empty());
  auto name = std::dynamic_pointer_cast<TInputText>(w.control(view, "name_txt"));
  auto pwd = std::dynamic_pointer_cast<TInputText>(w.control(view, "password_txt"));
  ASSERT_TRUE(name && pwd);
  EXPECT_EQ(name->text(), "tester01");
  EXPECT_EQ(pwd->text(), "secret01");
  EXPECT_TRUE(pwd->displayAsPassword());
  EXPECT_EQ(name->maxChars(), 16);
  EXPECT_TRUE(GameConfig::getInstance().isStartGame);

  // Without the clearing at first focus the field would read "tester01hero77". The second round of
  // typing below appends, which shows that the clearing happens once per field.
  w.type(name, "hero77");
  EXPECT_EQ(name->text(), "hero77") << "the prefilled name went at the first focus";
  driver().pressKey(SDLK_RETURN);
  EXPECT_FALSE(name->hasFocus()) << "Enter ends the editing";
  w.type(name, "x");
  EXPECT_EQ(name->text(), "hero77x") << "later focus keeps the text";
  EXPECT_EQ(pwd->text(), "secret01") << "the password is cleared only at its own first focus";
}

TEST_F(EntryViews, WithoutARememberedLoginTheFormStartsEmpty) {
  auto view = w.show<LoginPopuoView>();
  EXPECT_EQ(driver().textOf("LoginPopuoView/name_txt"), "");
  auto name = std::dynamic_pointer_cast<TInputText>(w.control(view, "name_txt"));
  auto pwd = std::dynamic_pointer_cast<TInputText>(w.control(view, "password_txt"));
  ASSERT_TRUE(name && pwd);
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(pwd->text(), "");
}

TEST_F(EntryViews, AFailedLoginCheckShowsOnlyItsMessageInAPromptAndSendsNothing) {
  testing::Prompts prompts;
  auto view = w.show<LoginPopuoView>();
  ASSERT_TRUE(driver().tap(w.control(view, "loginGame_btn")));
  // A few frames pass before the counts are read, so that a request sent by mistake would have a
  // chance to show up in the server's log.
  driver().runFrames(5);
  ASSERT_EQ(prompts.seen.size(), 1u);
  EXPECT_EQ(prompts.last(), "用户名不能为空");
  EXPECT_EQ(prompts.seen.back()->type, "ok");
  EXPECT_FALSE(prompts.seen.back()->isBg) << "the form's messages dim the screen";
  EXPECT_EQ(server().requestCount("login"), 0u);
}

TEST_F(EntryViews, LeavingTheNameInputChecksTheFormAndLeavesThePasswordLineAlone) {
  auto view = w.show<RegisterPopuoView>();
  EXPECT_TRUE(view->missingControls().empty());
  auto name = std::dynamic_pointer_cast<TInputText>(w.control(view, "name_txt"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->prompt(), "6-16个字符，英文数字皆可");
  EXPECT_EQ(name->text(), "") << "a hint is not text: the check sees an empty name";

  // Puts a server message in the password line first, so that there is something the name check
  // could wrongly wipe out.
  view->errorFun({100003});
  EXPECT_EQ(view->passwordLine(), "密码和重复密码不一致");
  w.type(name, "abcde");
  EXPECT_EQ(name->prompt(), "");
  EXPECT_EQ(name->maxChars(), 16);
  // Enter takes the focus from the input, and that loss of focus starts the check. The check
  // itself returns an empty password line for a bad name, yet the view must keep the text it
  // already shows.
  driver().pressKey(SDLK_RETURN);
  driver().runFrames(1);
  EXPECT_EQ(view->nameLine(), "用户名不能小于6个字节");
  EXPECT_EQ(view->passwordLine(), "密码和重复密码不一致");
}

// Both cases satisfy the form's own rules, six bytes or more and equal passwords, because
// otherwise the request would never leave the client and no server error could come back.
TEST_F(EntryViews, ARefusedRegistrationShowsEachErrorUnderItsField) {
  ASSERT_TRUE(w.world.started);
  struct Case {
    const char* name;
    const char* pwd;
    const char* nameLine;
    const char* passwordLine;
  };
  // The server asks for more than 6 characters where the form allows 6: both fields are refused.
  const Case cases[] = {
      {"abcdef", "123456", "用户名长度，必须大于6，小于16", "密码长度，必须大于6，小于16"},
      {"tester01", "secret0123", "用户已经存在", ""},
  };
  // Counts across the cases because the server's log keeps growing: the second round has to wait
  // for request number 2, as waiting for a first one would be satisfied at once by the earlier
  // round.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    auto view = w.show<RegisterPopuoView>();
    w.type(w.control(view, "name_txt"), c.name);
    w.type(w.control(view, "password1_txt"), c.pwd);
    w.type(w.control(view, "password2_txt"), c.pwd);
    ASSERT_TRUE(driver().tap(w.control(view, "register_btn")));
    ASSERT_TRUE(w.waitFor("reg", ++sent)) << c.name;
    // A request seen by the server doesn't mean that its answer has been shown. The name line is
    // the one to wait for, as both cases fill it, while the password line stays empty in the
    // second.
    ASSERT_TRUE(driver().runUntil([&] { return !view->nameLine().empty(); }, 600, 10)) << c.name;
    EXPECT_EQ(view->nameLine(), c.nameLine);
    EXPECT_EQ(view->passwordLine(), c.passwordLine);
    const auto body = server().requestsFor("reg").back().body;
    EXPECT_EQ(engine::readInt(body, "type"), 2);
    EXPECT_EQ(engine::readString(body, "repwd"), c.pwd);
    view->delPanel();
    view->removeFromParent();
  }
}

// Fixes the server clock and three rows before any view opens: 8001 is one day old, 8002 thirty
// days old, and 8003 sixty days old and under maintenance through its stat of 2. Tests that need
// other rows replace the list before showing the view.
class ServerListView : public EntryViews {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.world.started);
    SysTimeEventManager::getInstance().systimeNum = kNow;
    setServers({serverRow(8001, "青龙镖局", 0, kNow - 86400), serverRow(8002, "白虎镖局", 0, kNow - 30 * 86400),
                serverRow(8003, "朱雀镖局", 2, kNow - 60 * 86400)});
  }
  // The order value falls as the id grows, 1999 for 8001 and 1997 for 8003. The row's sIP is the
  // test server's own address, so requests sent after a choice arrive there.
  json serverRow(int id, const char* name, int stat, std::int64_t cTime) const {
    return {{"sId", id}, {"sName", name}, {"sIP", w.world.server.baseUrl()}, {"sHost", "127.0.0.1;9"},
            {"order", 10000 - id}, {"stat", stat}, {"cTime", cTime}};
  }
  void setServers(json rows) { ServerProxy::getInstance().setServerList(rows); }

  // Collects only the renderers the list shows at the moment, so a row scrolled out of view may be
  // absent. Renderers of another type are skipped.
  static std::vector<std::shared_ptr<AreaListItemClass>> rows(const TListPtr& list) {
    std::vector<std::shared_ptr<AreaListItemClass>> out;
    for (const auto& r : list->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<AreaListItemClass>(r)) out.push_back(row);
    return out;
  }
  // Gives null when no visible row carries the id. The check of server() comes first because a
  // renderer may hold none.
  static std::shared_ptr<AreaListItemClass> rowOf(const TListPtr& list, int sId) {
    for (const auto& r : rows(list))
      if (r->server() && r->server()->sId == sId) return r;
    return nullptr;
  }

  static constexpr std::int64_t kNow = 1700000000;
};

TEST_F(ServerListView, RowsShowNameNewMarkAndMaintenanceAndNothingIsPreselectedOnAFirstStart) {
  auto view = w.show<AreaListPopuoView>();
  EXPECT_TRUE(view->missingControls().empty());
  EXPECT_FALSE(view->recentList()->visible());
  // Without recent servers the full list also takes the room of the hidden one: 645 high here,
  // against 383 when the recent list is shown.
  EXPECT_FLOAT_EQ(view->allList()->hheight, 645);
  EXPECT_EQ(GameConfig::getInstance().areaid, 0);
  ASSERT_EQ(rows(view->allList()).size(), 3u);

  auto open = rowOf(view->allList(), 8001);
  auto old = rowOf(view->allList(), 8002);
  auto closed = rowOf(view->allList(), 8003);
  ASSERT_TRUE(open && old && closed);
  EXPECT_EQ(open->shownName(), "青龙镖局");
  EXPECT_TRUE(open->showsNew());
  EXPECT_FALSE(old->showsNew());
  EXPECT_FALSE(open->isGrey());
  EXPECT_EQ(closed->shownName(), "朱雀镖局(维护中)");
  EXPECT_TRUE(closed->isGrey());

  // Nothing chosen: enter sends nothing and says nothing.
  testing::Prompts prompts;
  // The chosen area is still 0, which stands for no choice, so the button has nothing to send.
  ASSERT_TRUE(driver().tap(w.control(view, "ensure_btn")));
  driver().runFrames(10);
  EXPECT_EQ(server().requestCount("selServer"), 0u);
  EXPECT_TRUE(prompts.seen.empty());
}

TEST_F(ServerListView, TheNewMarkHoldsForFourteenDaysToTheSecond) {
  // Fourteen days are 14 * 86400 = 1209600 seconds. A server of exactly that age still carries the
  // mark; one second more and it is gone.
  setServers({serverRow(8001, "a", 0, kNow - 1209600), serverRow(8002, "b", 0, kNow - 1209601)});
  auto view = w.show<AreaListPopuoView>();
  EXPECT_TRUE(rowOf(view->allList(), 8001)->showsNew());
  EXPECT_FALSE(rowOf(view->allList(), 8002)->showsNew());
}

TEST_F(ServerListView, ConfirmingAServerUnderMaintenanceSendsNothingUntilAnotherIsTapped) {
  // The newest recent server is under maintenance: it is preselected all the same.
  testing::Prompts prompts;
  // The order of these two calls matters: 8003 is added last, so it heads the recent list and
  // becomes the preselected server.
  LoginDataFile::addRecentServer(8001);
  LoginDataFile::addRecentServer(8003);
  auto view = w.show<AreaListPopuoView>();
  EXPECT_TRUE(view->recentList()->visible());
  EXPECT_FLOAT_EQ(view->recentList()->hheight, 100) << "two recent servers: one short row";
  EXPECT_FLOAT_EQ(view->allList()->hheight, 383);
  EXPECT_EQ(GameConfig::getInstance().areaid, 8003);
  ASSERT_EQ(rows(view->recentList()).size(), 2u);
  // The same server has a row in each list, and both rows have to carry the chosen frame.
  EXPECT_TRUE(rowOf(view->recentList(), 8003)->showsChosen());
  EXPECT_TRUE(rowOf(view->allList(), 8003)->showsChosen());

  auto ensure = w.control(view, "ensure_btn");
  ASSERT_TRUE(driver().tap(ensure));
  driver().runFrames(10);
  EXPECT_EQ(server().requestCount("selServer"), 0u);
  EXPECT_TRUE(prompts.seen.empty()) << "an area under maintenance stays silent";

  // A tap on the grey row chooses nothing either.
  ASSERT_TRUE(driver().tap(rowOf(view->allList(), 8003)->itemPanel));
  EXPECT_EQ(GameConfig::getInstance().areaid, 8003);

  // A tap on an open server moves the chosen frame in both lists, and enter sends it.
  ASSERT_TRUE(driver().tap(rowOf(view->allList(), 8001)->itemPanel));
  EXPECT_EQ(GameConfig::getInstance().areaid, 8001);
  // The address comes from the tapped row's sIP, and the selServer request below relies on it.
  EXPECT_EQ(GameConfig::getInstance().apiMainPath, server().baseUrl());
  EXPECT_TRUE(rowOf(view->recentList(), 8001)->showsChosen());
  EXPECT_TRUE(rowOf(view->allList(), 8001)->showsChosen());
  EXPECT_FALSE(rowOf(view->recentList(), 8003)->showsChosen());
  ASSERT_TRUE(driver().tap(ensure));
  ASSERT_TRUE(w.waitFor("selServer"));
  EXPECT_EQ(engine::readInt(server().requestsFor("selServer").back().body, "serverId"), 8001);
  // Not logged in, the server refuses; its prompt is dealt with before the test ends, so that
  // nothing of the reply reaches the next test.
  EXPECT_TRUE(driver().runUntil([&] { return !prompts.seen.empty(); }, 600, 10));
  GameSignals::promptSignal.dispatch(nullptr);
}

TEST_F(ServerListView, ATapThatDriftsTwentyPointsChoosesAndOneThatDriftsMoreDoesNot) {
  auto view = w.show<AreaListPopuoView>();
  struct Case {
    int sId;
    float drift;
    int chosen;
  };
  // The chosen area is not reset between cases, so their order counts. The drift of 21 runs first,
  // while the area is still 0; after it each case picks a server other than the current one, so a
  // tap that did nothing would show. The limit of 20 itself still counts as a tap, upwards as well
  // as downwards.
  for (const Case c : {Case{8002, 21, 0}, Case{8002, 20, 8002}, Case{8001, -20, 8001}}) {
    ASSERT_TRUE(driver().drag(rowOf(view->allList(), c.sId)->itemPanel, 0, c.drift, 4));
    EXPECT_EQ(GameConfig::getInstance().areaid, c.chosen) << c.drift;
  }
}

TEST_F(ServerListView, ScrollingDependsOnHowManyServersEachListHolds) {
  struct Case {
    std::size_t recent, all;
    bool scrolls;
  };
  // The cases sit on both sides of each limit: with three recent servers the full list scrolls
  // from the 7th server on, with one or two from the 9th, and with none from the 15th. The more
  // room the recent list takes, the sooner the other has to scroll.
  const Case cases[] = {{3, 6, false}, {3, 7, true}, {2, 8, false}, {1, 9, true}, {0, 14, false}, {0, 15, true}};
  for (const auto& c : cases) EXPECT_EQ(AreaListPopuoView::allListScrolls(c.recent, c.all), c.scrolls) << c.recent << "," << c.all;
  EXPECT_FALSE(AreaListPopuoView::recentListScrolls(4));
  EXPECT_TRUE(AreaListPopuoView::recentListScrolls(5));
}

TEST_F(EntryViews, TheRoleViewDrawsANameOfTheChosenGenderAndChecksItBeforeSending) {
  auto view = w.show<RolePopuoView>();
  EXPECT_TRUE(view->missingControls().empty());
  auto name = std::dynamic_pointer_cast<TInputText>(w.control(view, "name_txt"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->maxChars(), 14);
  EXPECT_EQ(view->gender(), 0);
  EXPECT_EQ(view->message(), "手动点击输入角色名");
  // A drawn name is random, so the test only asks that it ends with an entry of the list for that
  // gender. The size is compared first because the subtraction is unsigned and would wrap for a
  // part longer than the name.
  auto hasSuffix = [](const std::string& s, const std::vector<std::string>& parts) {
    for (const auto& p : parts)
      if (s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0) return true;
    return false;
  };
  EXPECT_TRUE(hasSuffix(name->text(), RoleNameProxy::getInstance().boyNames())) << name->text();
  EXPECT_FALSE(w.control(view, "code_panel")->visible());

  ASSERT_TRUE(driver().tap(w.control(view, "woman_btn")));
  EXPECT_EQ(view->gender(), 1);
  EXPECT_TRUE(hasSuffix(name->text(), RoleNameProxy::getInstance().girlNames())) << name->text();

  // The chosen gender again keeps what was typed; a short name is refused in the message line.
  name->setText("ab");
  // The woman is already chosen, so this tap must not draw again; a new draw would overwrite "ab"
  // and the refusal below could not happen.
  ASSERT_TRUE(driver().tap(w.control(view, "woman_btn")));
  EXPECT_EQ(name->text(), "ab");
  ASSERT_TRUE(driver().tap(w.control(view, "goingame_btn")));
  driver().runFrames(5);
  EXPECT_EQ(view->message(), "用户名不能小于3个字符");
  EXPECT_EQ(server().requestCount("creatUser"), 0u);

  // The server's refusal: the last id's text stays.
  view->errorFun({100009, 100008});
  EXPECT_EQ(view->message(), "角色名 已经存在");
}

TEST_F(EntryViews, TheRoleViewsReturnButtonLeadsBackToTheServerList) {
  std::vector<std::string> seen;
  auto c = GameSignals::areaViewSignal.add([&](const Payload& p) { seen.push_back(p.name()); });
  auto view = w.show<RolePopuoView>();
  ASSERT_TRUE(view->returnButton());
  ASSERT_TRUE(driver().tap(view->returnButton()));
  EXPECT_EQ(seen, std::vector<std::string>{"area_scenes_list_view"});
  // The test still holds the view, so its emptied child list can be read after it has closed.
  EXPECT_EQ(view->numChildren(), 0) << "the view closed itself";
}



// Counts what the login screen asks of a channel adapter and keeps its login callback.
class FakeChannel : public ChannelAdapter {
 public:
  FakeChannel(int code, int& logins, LoginFunc& callback) : code_(code), logins_(logins), callback_(callback) {}
  int code() const override { return code_; }
  void setLoginFunc(LoginFunc fn) override { callback_ = std::move(fn); }
  void doSdkLogin() override { ++logins_; }
  // Counts as a start too, and never runs the function it is given. A channel that begins with
  // initialising and one that begins with a login therefore both give 1 at opening.
  void doSdkInit(std::function<void()>) override { ++logins_; }

 private:
  int code_;
  // The count and the callback are references to the fixture's members, so they outlast any single
  // adapter. The fixture must in turn outlive every adapter that holds them.
  int& logins_;
  LoginFunc& callback_;
};

class ChannelLogin : public EntryViews {
 protected:
  // Must run before the view is shown, because the view picks its behaviour by the login type. The
  // reset drops what an earlier round registered. The factory copies the code, since the parameter
  // is gone by the time it may be called, but it keeps a pointer to this fixture.
  void use(int code) {
    GameConfig::getInstance().loginType = code;
    ChannelTable::getInstance().reset();
    ChannelTable::getInstance().registerAdapter(
        code, [this, code] { return std::make_unique<FakeChannel>(code, logins, callback); });
  }
  // The registered factory points into this fixture, so the table is emptied before the fixture
  // goes. The login type returns to 0 so that later tests get the ordinary form.
  void TearDown() override {
    GameConfig::getInstance().loginType = 0;
    ChannelTable::getInstance().reset();
  }
  int logins = 0;
  ChannelAdapter::LoginFunc callback;
};

TEST_F(ChannelLogin, ChannelBuildsHideTheFormAndStartTheChannelsLogin) {
  struct Case {
    int code;
    int loginsAtOpening;
    bool enterButton;
  };
  // 91 initialises its SDK instead; Baidu waits for the enter-game button; code 9 does nothing.
  for (const Case c : {Case{2, 1, false}, Case{4, 1, false}, Case{7, 0, true}, Case{9, 0, false}, Case{11, 1, false}}) {
    use(c.code);
    // Set back for each case, as the count would otherwise add up over the rounds. For the case
    // with the enter button it is still 0 after opening, so two taps make exactly 2.
    logins = 0;
    auto view = w.show<LoginPopuoView>();
    EXPECT_FALSE(view->panel()->visible()) << c.code;
    EXPECT_EQ(logins, c.loginsAtOpening) << c.code;
    ASSERT_TRUE(view->enterButton());
    EXPECT_EQ(view->enterButton()->visible(), c.enterButton) << c.code;
    if (c.enterButton) {
      driver().tap(view->enterButton());
      driver().tap(view->enterButton());
      EXPECT_EQ(logins, 2) << "each tap starts the channel login again";
    }
    view->delPanel();
    view->removeFromParent();
  }
}

TEST_F(ChannelLogin, ACancelledChannelLoginOffersItAgainWithoutDimming) {
  use(2);
  testing::Prompts prompts;
  auto view = w.show<LoginPopuoView>();
  ASSERT_EQ(logins, 1);
  ASSERT_TRUE(callback);
  // The round number is also the expected count: opening made login 1, and confirming the prompt
  // makes 2 and then 3. The second pass shows that the offer comes again after another cancel.
  for (int round = 2; round <= 3; ++round) {
    callback(false);
    ASSERT_FALSE(prompts.seen.empty());
    EXPECT_EQ(prompts.last(), "请重新登陆");
    EXPECT_TRUE(prompts.seen.back()->isBg);
    prompts.seen.back()->callOk();
    EXPECT_EQ(logins, round);
  }
  // The earlier prompts stay in the list, so a successful login is judged by the list not growing
  // rather than by its being empty.
  const auto shown = prompts.seen.size();
  callback(true);
  EXPECT_EQ(prompts.seen.size(), shown) << "a good login shows nothing";
}

TEST_F(EntryViews, TheStartViewsSwitchPanelLeadsToTheLoginView) {
  std::vector<std::string> seen;
  auto c = GameSignals::loginViewSignal.add([&](const Payload& p) { seen.push_back(p.name()); });
  auto view = w.show<LoginInitPopuoView>();
  EXPECT_TRUE(view->missingControls().empty());
  ASSERT_TRUE(driver().tap(w.control(view, "gotoGame_btn")));
  // Checked before the second tap, so that the single event recorded at the end can only come from
  // the panel.
  EXPECT_TRUE(seen.empty()) << "the enter button does nothing";
  ASSERT_TRUE(driver().tap(w.control(view, "rechangeAndLogin_panel")));
  EXPECT_EQ(seen, std::vector<std::string>{"login_scenes_login_view"});
}

}  // namespace
}  // namespace dorvane
