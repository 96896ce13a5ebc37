// The whole way in, as a player takes it, against the local test server on the fixed clock: a
// new account registers, picks a server area without a role, creates one and meets its first
// tutorial at the notice page; an old account logs in, finds its recent server preselected and
// goes through the notice page into the main hall.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "application/view/BottomManager.h"
#include "application/utils/connection/LoginDataFile.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/ui/components/area/AreaListItemClass.h"
#include "application/view/ui/components/area/AreaListPopuoView.h"
#include "application/view/ui/components/area/SelectAreaSceneManager.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "application/view/ui/components/login/RegisterPopuoView.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/role/RolePopuoView.h"
#include "system/utils/tcontrol/TInputText.h"
#include "tests/client/loginflow/LoginFlowSupport.h"
#include "tests/client/support/FreshStartSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "engine/display/FontRegistry.h"
#include "engine/web/HttpPageFetcher.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Both tests drive the real client one screen at a time. SetUp readies a fresh start, the test
// calls start() once its stored data is in place, and then waits for the view of the next screen
// before it taps a control there. The recorder in scenes listens from construction, so has()
// covers everything since before start-up.
class LoginFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against a server that
    // did not start. TearDown still runs.
    ASSERT_TRUE(world.started) << world.server.lastError();
    testing::prepareFreshStartup(world, *pages);
  }
  void TearDown() override {
    // The singletons below outlive the fixture, so what a test leaves in them would meet the next
    // test. This runs while world and its stage still exist, because members are destroyed after
    // TearDown.
    testing::endFreshStartup();
    // A tutorial the test opened must not lead the next test's player.
    TutorialProxy::getInstance().dispose();
    ConnectionQueue::getInstance().cancelAll();
    BottomManager::getInstance().removeFromParent(false);
  }

  // Kept out of SetUp so that a test can first write the login file and the credential the client
  // is to find. The result is held in entry for the rest of the test.
  void start() { entry = testing::startLiveClient(world); }

  // The view a scene of class S shows, once it is built (its panel is on it).
  template <typename S, typename V>
  std::shared_ptr<V> waitForView(int frames = 3000) {
    // The frame budget is passed on, and callers treat a null result as a screen that did not come
    // up in time.
    return testing::waitForSceneView<S, V>(world, frames, 30);
  }
  engine::DisplayObjectPtr control(const engine::DisplayObjectPtr& root, const std::string& path) {
    return engine::TestDriver::findIn(root, path);
  }
  void type(const engine::DisplayObjectPtr& input, const std::string& text) {
    testing::typeInto(world.driver, input, text);
  }
  bool waitForNotice() {
    return world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20);
  }
  // Two frames run first so that the picture shows the latest change. The environment variable is
  // tested for presence, not value, so DORVANE_KEEP_SHOTS=0 keeps the files as well.
  void shot(const std::string& name) {
    const fs::path file = dorvane::testing::tempShot("dorvane-" + name + ".png");
    world.driver.runFrames(2);
    EXPECT_TRUE(world.driver.screenshot(file.string()));
    if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(file);
  }
  // Looks through the visible rows, so a server scrolled out of view gives null just like an
  // unknown id. The row's server is tested before its id is read, as a row may have none.
  static std::shared_ptr<AreaListItemClass> rowOf(const TListPtr& list, int sId) {
    for (const auto& r : list->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<AreaListItemClass>(r); row && row->server() && row->server()->sId == sId)
        return row;
    return nullptr;
  }
  // Returns the raw text of the login file, which lets a test search it for a string under
  // whatever key it might stand.
  std::string loginFile() const { return world.stored(GameConfig::getInstance().loginPath); }

  testing::StartupWorld world;
  testing::SceneRequests scenes;
  std::shared_ptr<engine::HttpPageFetcher> pages = engine::HttpPageFetcher::create();
  // Declared last and so destroyed first: the client's entry object is released before the pages,
  // the recorder and the world it was started in.
  std::shared_ptr<vollun> entry;
};

// Nothing is stored beforehand, so the server list starts with no recent server. The test passes
// through the list twice, first picking a row and then relying on the preselection, and later
// counts depend on both passes.
TEST_F(LoginFlow, ANewAccountRegistersCreatesARoleAndMeetsItsFirstTutorialAtTheNoticePage) {
  start();
  auto login = waitForView<LoginSceneManager, LoginPopuoView>();
  ASSERT_TRUE(login) << "the login view after start-up";
  ASSERT_TRUE(world.driver.tap(control(login, "register_btn")));

  // Both views belong to LoginSceneManager, which is already up, so 60 frames are allowed here
  // instead of the default 3000.
  auto reg = waitForView<LoginSceneManager, RegisterPopuoView>(60);
  ASSERT_TRUE(reg);
  type(control(reg, "name_txt"), "newhero01");
  // This password is not part of the account name or of another value typed here, so the search of
  // the login file at the end cannot match by accident.
  type(control(reg, "password1_txt"), "secret0101");
  type(control(reg, "password2_txt"), "secret0101");
  shot("register");
  ASSERT_TRUE(world.driver.tap(control(reg, "register_btn")));

  auto area = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  ASSERT_TRUE(area) << "a new account goes straight to the server list";
  EXPECT_EQ(GameConfig::getInstance().areaid, 0) << "no recent server on a first start";
  EXPECT_GT(GameConfig::getInstance().accId, 0);
  shot("server-list");
  // No server is preselected on this first pass, so a row has to be tapped before the choice is
  // confirmed.
  auto row = rowOf(area->allList(), 8002);
  ASSERT_TRUE(row);
  ASSERT_TRUE(world.driver.tap(row->itemPanel));
  ASSERT_TRUE(world.driver.tap(control(area, "ensure_btn")));

  // 100006: no role there, so role creation opens without a prompt.
  testing::Prompts prompts;
  auto role = waitForView<SelectAreaSceneManager, RolePopuoView>();
  ASSERT_TRUE(role);
  EXPECT_TRUE(prompts.seen.empty());

  // Back to the list: the server that led here is now recent and preselected.
  ASSERT_TRUE(world.driver.tap(role->returnButton()));
  // The pointer must be replaced, since the old one may still hold the first list view, which need
  // not be the one now on the stage.
  area = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  ASSERT_TRUE(area);
  EXPECT_EQ(GameConfig::getInstance().areaid, 8002);
  EXPECT_TRUE(area->recentList()->visible());
  // No row is tapped this time. Role creation can open again because areaid is already 8002.
  ASSERT_TRUE(world.driver.tap(control(area, "ensure_btn")));
  role = waitForView<SelectAreaSceneManager, RolePopuoView>();
  ASSERT_TRUE(role);
  // The count runs over the whole test: one request from the tapped row and one from the
  // preselected server make 2.
  EXPECT_EQ(world.server.requestCount("selServer"), 2u);
  // The name is noted before the role is created and is not edited, so the server's reply can be
  // compared with it below.
  const std::string drawn = role->nameInput()->text();
  EXPECT_FALSE(drawn.empty()) << "a random name from the name library";
  // Server 8002 was confirmed twice and stands in the list once, so a repeated choice adds no
  // duplicate.
  EXPECT_EQ(LoginDataFile::recentServers(), std::vector<int>{8002});
  shot("role");
  ASSERT_TRUE(world.driver.tap(control(role, "goingame_btn")));

  ASSERT_TRUE(waitForNotice()) << "the role's reply leads to the notice page";
  const auto page = NoticeManager::getInstance().webView();
  ASSERT_TRUE(page);
  // The overlay counts as open before its page has arrived, so loading is awaited separately.
  EXPECT_TRUE(world.driver.runUntil([&] { return page->state() == engine::WebView::State::Loaded; }, 600, 10))
      << "the notice page of the server, through the web view";
  shot("notice");
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  ASSERT_TRUE(user);
  EXPECT_EQ(user->uName, drawn);
  EXPECT_FALSE(GameConfig::getInstance().tid.empty());
  EXPECT_TRUE(GameConfig::getInstance().initSystemInfo) << "the server's system values";

  auto enter = engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn");
  ASSERT_TRUE(world.driver.tap(enter));
  EXPECT_TRUE(world.driver.runUntil([&] { return TutorialProxy::getInstance().isRunning(2); }, 600, 10))
      << "the first tutorial opens";
  // Asserted, not just expected, because front() on the next line needs a request to be there.
  ASSERT_EQ(world.server.requestCount("setTutorial"), 1u) << "the first tutorial chain is told to the server";
  // The chain goes out as one comma-separated string in one request, and tutorial 2, seen running
  // above, is its first entry.
  EXPECT_EQ(world.server.requestsFor("setTutorial").front().body["tutorialIndex"], "2,3,4");
  EXPECT_FALSE(NoticeManager::getInstance().isOpen());
  EXPECT_FALSE(scenes.has("scenes_main_view")) << "the tutorial takes over from the hall";

  // Text that does not parse becomes an empty object, and so does a missing login entry, so either
  // case shows up as a wrong name in the check below.
  const auto file = engine::parseJson(loginFile()).value_or(json::object());
  EXPECT_EQ(engine::readString(file.value("login", json::object()), "name"), "newhero01");
  EXPECT_EQ(loginFile().find("secret0101"), std::string::npos) << "no password in the login file";
  // The password is kept in the credential store instead, under the account name, which is how the
  // next login can find it.
  EXPECT_EQ(engine::CredentialStore::getInstance().load(LoginDataFile::kCredentialService, "newhero01"),
            std::optional<std::string>("secret0101"));
}

// Here the state is seeded before start(): a login file naming the account and its recent server,
// and the matching password. The test types nothing and taps no row, so each screen has to be
// filled from that data.
TEST_F(LoginFlow, AnAccountWithItsTutorialsDoneLogsInOnItsRecentServerAndReachesTheMainHall) {
  world.roots.storage.write(GameConfig::getInstance().loginPath,
                            engine::dumpJson(json{{"login", {{"name", "tester01"}}}, {"areaArr", {8001}}}));
  // The account name must equal the one in the login file, as it is the key the password is stored
  // under.
  engine::CredentialStore::getInstance().save(LoginDataFile::kCredentialService, "tester01", "secret01");
  start();
  auto login = waitForView<LoginSceneManager, LoginPopuoView>();
  ASSERT_TRUE(login);
  shot("login");
  ASSERT_TRUE(world.driver.tap(control(login, "loginGame_btn")));

  auto area = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  ASSERT_TRUE(area);
  // 8001 is the sole entry of the seeded areaArr, so the value can be traced to the file.
  EXPECT_EQ(GameConfig::getInstance().areaid, 8001) << "the recent server is preselected";
  ASSERT_TRUE(world.driver.tap(control(area, "ensure_btn")));

  ASSERT_TRUE(waitForNotice());
  ASSERT_TRUE(AppModelList::getInstance().cdataModel().userObject);
  auto enter = engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn");
  ASSERT_TRUE(world.driver.tap(enter));
  // No wait stands between the tap and this check, so the request must have been made by the time
  // the tap returns. The scene itself may take longer and is awaited below.
  EXPECT_TRUE(scenes.has("scenes_main_view"));
  EXPECT_TRUE(world.driver.runUntil(
      [] {
        // A missing app view or an empty scene layer counts as not there yet, so the moment
        // between two scenes does not end the wait. It takes a scene that is present and is not
        // the server-area one.
        auto app = GameConfig::getInstance().appView.lock();
        auto scene = app ? app->sceneView->baseSprite : nullptr;
        return scene && !std::dynamic_pointer_cast<SelectAreaSceneManager>(scene);
      },
      1200, 20))
      << "the main hall replaces the server-area scene";
  // The counterpart of the first test, where entering sent one such request.
  EXPECT_EQ(world.server.requestCount("setTutorial"), 0u);
  shot("hall");
}

}  // namespace
}  // namespace dorvane
