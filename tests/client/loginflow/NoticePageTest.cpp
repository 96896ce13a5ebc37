// The notice page over the game: its place on the native layer, the touch block under it, the
// query number of each opening, where its links open, and what its enter button and a closing
// run.

#include <gtest/gtest.h>

#include <string>

#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "tests/client/loginflow/LoginFlowSupport.h"

namespace dorvane {
namespace {

// These tests open the page, then read its state back through notice() and ui(). The recorder
// takes the place of the system browser, so a link that leaves the game ends up in a list.
class NoticePage : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConfig::getInstance().noticeUrl = w.world.server.baseUrl() + "notice.html";
    // The data model outlives a test, so a player left by an earlier one is dropped before the
    // page opens.
    AppModelList::getInstance().cdataModel().userObject.reset();
  }
  // Runs whether or not the test closed the page, which works because closing a closed page does
  // nothing.
  void TearDown() override { NoticeManager::getInstance().show(false); }

  static NoticeManager& notice() { return NoticeManager::getInstance(); }
  // Paths start at the overlay's root, so the enter button is notice/jinruyouxi_btn.
  engine::DisplayObjectPtr ui(const std::string& path) const {
    return engine::TestDriver::findIn(notice().noticeUi(), path);
  }

  testing::EntryWorld w;
  testing::BrowserRecorder browser;
};

TEST_F(NoticePage, LinksOnThePagesOwnHostStayInsideAndPackagesAndOtherHostsGoToTheBrowser) {
  notice().openShow();
  const std::string host = w.world.server.baseUrl();
  struct Case {
    std::string url;
    engine::LinkAction action;
  };
  // The host decides, and an address without a port still counts as the page's own. A package goes
  // to the browser even from that host, also when its name stands in the query with more text
  // after it, as in file=game.apk&v=2.
  const Case cases[] = {
      {host + "news/today.html", engine::LinkAction::Follow},
      {"http://127.0.0.1/elsewhere", engine::LinkAction::Follow},
      {host + "game.apk", engine::LinkAction::Browser},
      {host + "download?file=game.apk&v=2", engine::LinkAction::Browser},
      {"http://example.com/notice.html", engine::LinkAction::Browser},
      {"https://example.com/", engine::LinkAction::Browser},
  };
  for (const auto& c : cases) EXPECT_EQ(notice().linkAction(c.url), c.action) << c.url;

  ASSERT_TRUE(notice().webView());
  EXPECT_TRUE(notice().webView()->openLink("http://example.com/notice.html"));
  // Exactly one entry also shows that the linkAction calls above merely decided and opened
  // nothing.
  EXPECT_EQ(browser.opened, std::vector<std::string>{"http://example.com/notice.html"});
}

TEST_F(NoticePage, EachOpeningLoadsThePageWithANewQueryAndBlocksTheGameUnderIt) {
  notice().openShow([] {});
  ASSERT_TRUE(notice().isOpen());
  EXPECT_EQ(notice().noticeUi()->parent(), w.world.driver.overlay().get());
  EXPECT_FALSE(ui("noticeBg")->visible()) << "opened at server entry: no dimming";
  EXPECT_FALSE(w.world.driver.stage()->touchable());
  const std::string first = notice().loadedUrl();
  // rfind with position 0 is a prefix test. The question mark is part of the prefix, so the query
  // must follow the address directly.
  EXPECT_EQ(first.rfind(GameConfig::getInstance().noticeUrl + "?", 0), 0u) << first;
  // Kept so that the replaced view can still be examined after the second opening.
  const auto firstView = notice().webView();
  ASSERT_TRUE(firstView);
  EXPECT_EQ(firstView->parent(), w.world.driver.overlay().get());

  // The page's place in the frame: 110, 214 and 487 by 596 design points, scaled by width.
  const double s = GameConfig::getInstance().widthFactor();
  // Width and height both use the width factor, which keeps the page's shape on screens of other
  // proportions. A factor of 2 gives 974 by 1192.
  EXPECT_FLOAT_EQ(firstView->viewWidth(), static_cast<float>(487 * s));
  EXPECT_FLOAT_EQ(firstView->viewHeight(), static_cast<float>(596 * s));
  const auto frame = ui("notice")->getBounds(nullptr);
  // The offsets are taken from the frame's own corner, so they hold wherever the frame is placed.
  // At a factor of 2 they are 220 and 428.
  EXPECT_NEAR(firstView->x() - frame.x, 110 * s, 0.01);
  EXPECT_NEAR(firstView->y() - frame.y, 214 * s, 0.01);

  // Opened as from the hall while the server-entry page is still up: the web view and query are
  // renewed, but the overlay is reused with the background it had.
  notice().openShow();
  EXPECT_NE(notice().loadedUrl(), first);
  EXPECT_NE(notice().webView(), firstView) << "a new web view for the new load";
  EXPECT_FALSE(firstView->parent());
  EXPECT_FALSE(ui("noticeBg")->visible()) << "an open overlay keeps its background";
  int overlays = 0;
  // Adds 1 for each child with the overlay's name, so a second overlay left by the reopening would
  // give 2.
  for (const auto& child : w.world.driver.overlay()->children()) overlays += child->name() == "noticeUi";
  EXPECT_EQ(overlays, 1);

  notice().show(true);
  EXPECT_TRUE(notice().isOpen()) << "show(true) does nothing";
  notice().show(false);
  EXPECT_FALSE(notice().isOpen());
  EXPECT_TRUE(w.world.driver.stage()->touchable());
  EXPECT_FALSE(notice().webView());
}

TEST_F(NoticePage, WithoutATutorialToStartTheEnterButtonRunsTheCloseFunctionOnce) {
  int closed = 0;
  notice().openShow([&] { ++closed; });
  ASSERT_TRUE(w.world.driver.tap(ui("notice/jinruyouxi_btn")));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(notice().isOpen());
  EXPECT_TRUE(w.world.driver.stage()->touchable());
  // The close function was used up by the tap, so a further close must leave the count at 1.
  notice().show(false);
  EXPECT_EQ(closed, 1) << "a closed page runs nothing";

  // Opened from the hall: dimmed, nothing to run, and left by the page's close control.
  notice().openShow();
  EXPECT_TRUE(ui("noticeBg")->visible());
  EXPECT_FLOAT_EQ(ui("noticeBg")->alpha(), 0.6f);
  ASSERT_TRUE(notice().webView());
  ASSERT_TRUE(w.world.driver.tap(notice().webView()->getChildByName("web_close")));
  EXPECT_FALSE(notice().isOpen());
}

// A prompt has to be seen by the player, and the native page lies over the game, so the page gives
// way.
TEST_F(NoticePage, APromptClosesTheOpenPageAndRunsItsCloseFunction) {
  int closed = 0;
  // Counted before opening, because other listeners may already be there. The page must bring the
  // number back to this value, not to zero.
  const auto listeners = GameSignals::promptSignal.numListeners();
  notice().openShow([&] { ++closed; });
  // No frames run before the checks below, so the page must close while the prompt is being
  // dispatched.
  StaticFunctionClass::promptMsg("网络连接失败", 1, "ok");
  EXPECT_FALSE(notice().isOpen());
  EXPECT_EQ(closed, 1);
  GameSignals::promptSignal.dispatch(nullptr);
  EXPECT_EQ(GameSignals::promptSignal.numListeners(), listeners) << "the closed page listens no more";
}

}  // namespace
}  // namespace dorvane
