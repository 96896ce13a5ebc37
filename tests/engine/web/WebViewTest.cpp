/*
 * Drives WebView through a headless engine run with a scripted network and a recorder where the
 * browser would be. A test puts replies in a map keyed by address; opening a view asks the
 * fetcher, which answers at once from that map or stores the callback for the test to call later.
 * Taps and drags then go to points on the stage, and the opened list shows which addresses would
 * have reached the browser. Both hooks sit in a singleton and are removed after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/FontRegistry.h"
#include "engine/testing/TestDriver.h"
#include "engine/web/WebServices.h"
#include "engine/web/WebView.h"

using namespace engine;

namespace {

// The font from the application directory is used only if the file exists; otherwise the path
// falls back to a system font.
std::string fontPath() {
  if (const char* app = std::getenv("DORVANE_APP_DIR")) {
    auto p = std::filesystem::path(app) / "fonts/default.ttc";
    if (std::filesystem::exists(p)) return p.string();
  }
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

const char* kNoticeUrl = "http://notice.test/notice.html";
const Rectangle kFrame{84, 100, 600, 700};

const char* kNotice = R"html(<html><head><title>镖局公告</title></head><body>
<p>新服今日开启，欢迎各位镖师。</p>
<p><a href="detail.html">活动详情</a></p>
<p><a href="https://bbs.example.com/">官方论坛</a></p>
<p><a href="javascript:alert(1)">点此领奖</a></p>
<p><a href="file:///etc/passwd">本地文件</a></p>
</body></html>)html";

// ok is true even for a 404 or 500, since it says only that an answer came; the view has to judge
// the status itself.
WebResponse page(const std::string& html, int status = 200) {
  WebResponse r;
  r.ok = true;
  r.status = status;
  r.body = html;
  r.contentType = "text/html; charset=utf-8";
  return r;
}

// The web services with a scripted network and a recorder in place of the browser.
class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver.app().ok());
    FontRegistry::getInstance().setDefaultFont(fontPath());
    // A known address is answered inside the call, before load() returns. For any other the
    // callback waits in pending, in request order, which lets a test choose when and in what order
    // replies arrive.
    WebServices::getInstance().setFetcher([this](const std::string& url, WebServices::Done done) {
      requests.push_back(url);
      if (auto it = pages.find(url); it != pages.end()) done(it->second);
      else pending.push_back(std::move(done));
    });
    WebServices::getInstance().setBrowserOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // Both lambdas hold this fixture's pointer, so they must leave the singleton before the fixture
  // is destroyed.
  void TearDown() override {
    WebServices::getInstance().setFetcher(nullptr);
    WebServices::getInstance().setBrowserOpener(nullptr);
  }

  // Blocks are named with consecutive numbers from 0, so the first missing name ends the search
  // and gives null.
  std::shared_ptr<TextField> block(const std::string& text) {
    for (int i = 0;; ++i) {
      auto b = driver.findAs<TextField>("overlay:web_block_" + std::to_string(i));
      if (!b) return nullptr;
      if (b->text().find(text) != std::string::npos) return b;
    }
  }
  // A point on the stage over the link text of the block holding `text`, if it shows a link.
  std::optional<Point> linkPoint(const std::string& text) {
    // Probes the block every 3 units until linkAt reports an address, then converts that point to
    // stage coordinates for tapping. A block without a link gives nullopt.
    auto b = block(text);
    if (!b) return std::nullopt;
    for (float y = 1; y < b->boxHeight(); y += 3)
      for (float x = 1; x < b->boxWidth(); x += 3)
        if (!b->linkAt({x, y}).empty()) return b->localToGlobal({x, y});
    return std::nullopt;
  }
  // Taps the middle of the drawn text. The assertion leaves only this helper when the block is
  // missing; the calling test goes on.
  void tapText(const std::string& text) {
    auto b = block(text);
    ASSERT_TRUE(b) << text;
    const Rectangle r = b->textBounds();
    const Point p = b->localToGlobal({r.x + r.width / 2, r.y + r.height / 2});
    driver.tapAt(p.x, p.y);
  }

  TestDriver driver;
  std::map<std::string, WebResponse> pages;
  std::vector<std::string> requests, opened;
  std::vector<WebServices::Done> pending;
};

}  // namespace

TEST_F(WebViewTest, ShowsThePageTextOverTheGameAndHandsATappedLinkToTheBrowser) {
  pages[kNoticeUrl] = page(kNotice);
  auto view = WebView::open(kNoticeUrl, kFrame);
  ASSERT_EQ(view->parent(), driver.overlay().get());
  driver.runFrames(1);
  ASSERT_EQ(view->state(), WebView::State::Loaded);
  EXPECT_EQ(requests, std::vector<std::string>{kNoticeUrl});
  EXPECT_EQ(driver.textOf("overlay:web_title"), "镖局公告");
  EXPECT_TRUE(view->message().empty());
  EXPECT_TRUE(block("新服今日开启"));
  ASSERT_EQ(view->document().links.size(), 2u);
  EXPECT_EQ(view->document().links[0].url, "http://notice.test/detail.html");
  EXPECT_EQ(view->document().links[1].url, "https://bbs.example.com/");

  auto detail = linkPoint("活动详情");
  ASSERT_TRUE(detail);
  driver.tapAt(detail->x, detail->y);
  auto bbs = linkPoint("官方论坛");
  ASSERT_TRUE(bbs);
  driver.tapAt(bbs->x, bbs->y);
  // The relative link arrives in absolute form, and the order is that of the taps.
  EXPECT_EQ(opened, (std::vector<std::string>{"http://notice.test/detail.html", "https://bbs.example.com/"}));
  tapText("新服今日开启");  // plain text opens nothing
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WebViewTest, JavascriptAndFileLinksAreRefused) {
  pages[kNoticeUrl] = page(kNotice);
  auto view = WebView::open(kNoticeUrl, kFrame);
  driver.runFrames(1);
  // Shown as plain text, so a tap on them has nothing to open.
  EXPECT_FALSE(linkPoint("点此领奖"));
  EXPECT_FALSE(linkPoint("本地文件"));
  tapText("点此领奖");
  tapText("本地文件");
  EXPECT_EQ(view->document().refusedLinks,
            (std::vector<std::string>{"javascript:alert(1)", "file:///etc/passwd"}));
  // And refused wherever else an address could come from.
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "intent://x#Intent;end"}) {
    // The view and the service are asked separately, so each has to refuse the address by itself.
    EXPECT_FALSE(view->openLink(url)) << url;
    EXPECT_FALSE(WebServices::getInstance().openInBrowser(url)) << url;
  }
  EXPECT_TRUE(opened.empty());
  // A refused address moves the view to Failed without reaching the fetcher, which is why the
  // request count stays at the one for the first page.
  EXPECT_FALSE(view->load("file:///etc/passwd"));
  EXPECT_EQ(view->state(), WebView::State::Failed);
  EXPECT_EQ(requests.size(), 1u);  // nothing was fetched for it
}

TEST_F(WebViewTest, ALinkPolicyCanFollowLinksInPlace) {
  pages[kNoticeUrl] = page(kNotice);
  pages["http://notice.test/detail.html"] = page("<p>活动内容：每日登录领取元宝</p>");
  auto view = WebView::open(kNoticeUrl, kFrame);
  int loads = 0;
  auto conn = view->loadedSignal.add([&] { loads++; });
  // Addresses on the notice host are loaded in the same view, and all others go to the browser;
  // the two links of the page take one branch each.
  view->setLinkPolicy([](const std::string& url) {
    return url.rfind("http://notice.test/", 0) == 0 ? LinkAction::Follow : LinkAction::Browser;
  });
  driver.runFrames(1);
  auto bbs = linkPoint("官方论坛");
  ASSERT_TRUE(bbs);
  driver.tapAt(bbs->x, bbs->y);
  EXPECT_EQ(opened, std::vector<std::string>{"https://bbs.example.com/"});
  auto detail = linkPoint("活动详情");
  ASSERT_TRUE(detail);
  driver.tapAt(detail->x, detail->y);
  driver.runFrames(1);
  EXPECT_EQ(requests.back(), "http://notice.test/detail.html");
  EXPECT_EQ(view->url(), "http://notice.test/detail.html");
  EXPECT_TRUE(block("每日登录领取元宝"));
  // The followed page replaces the blocks of the old one, so the forum link must be gone.
  EXPECT_FALSE(block("官方论坛"));
  // The first reply came inside open(), before the listener was added, so only the followed page
  // is counted.
  EXPECT_EQ(loads, 1);  // the policy was set after the first page came
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WebViewTest, AFetchFailureShowsAShortMessageAndTheCloseControlStillCloses) {
  struct Case {
    WebResponse reply;
    const char* detail;
  };
  // Only the error text is set, as for a connection that never gave an HTTP answer.
  WebResponse refused;
  refused.error = "connection refused";
  // One row for each way to fail. A 302 that reaches the view counts as a failure, and the last
  // body is a single byte over the limit, the smallest size that must be refused.
  const Case cases[] = {
      {refused, "connection refused"},
      {page("<p>gone</p>", 404), "404"},
      {page("<p>oops</p>", 500), "500"},
      {page("<p>moved</p>", 302), "302"},
      {page(std::string(WebView::kMaxPageBytes + 1, 'x')), "页面过大"},
  };
  // Each round closes its view before the next one opens, so the overlay names always lead to the
  // current view.
  for (const auto& k : cases) {
    pages[kNoticeUrl] = k.reply;
    auto view = WebView::open(kNoticeUrl, kFrame);
    int closes = 0;
    std::string failure;
    auto c1 = view->closedSignal.add([&] { closes++; });
    driver.runFrames(1);
    EXPECT_EQ(view->state(), WebView::State::Failed) << k.detail;
    const std::string shown = driver.textOf("overlay:web_message");
    EXPECT_NE(shown.find("页面加载失败"), std::string::npos) << shown;
    EXPECT_NE(shown.find(k.detail), std::string::npos) << shown;
    EXPECT_TRUE(driver.find("overlay:web_message")->visible());
    // The body of an error reply must not be shown as a page.
    EXPECT_FALSE(driver.find("overlay:web_block_0"));
    ASSERT_TRUE(driver.tap("overlay:web_close"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(view->state(), WebView::State::Closed);
    EXPECT_EQ(view->parent(), nullptr);
    // A second close must not fire the signal again.
    view->close();
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(WebViewTest, WithoutANetworkTheViewSaysSo) {
  WebServices::getInstance().setFetcher(nullptr);
  auto view = WebView::open(kNoticeUrl, kFrame);
  // With no fetcher the view fails inside open(), so no frame has to run first.
  EXPECT_EQ(view->state(), WebView::State::Failed);
  EXPECT_NE(view->message().find("no network"), std::string::npos);
}

TEST_F(WebViewTest, APageThatNeverAnswersTimesOutOnTheEngineClockAndALateReplyIsDropped) {
  // The view is created and attached by hand because open() would start loading before the timeout
  // could be set.
  auto view = WebView::create(kFrame.width, kFrame.height);
  driver.overlay()->addChild(view);
  view->setTimeout(2.0);
  std::vector<std::string> failures;
  auto conn = view->failedSignal.add([&](const std::string& why) { failures.push_back(why); });
  ASSERT_TRUE(view->load(kNoticeUrl));
  // At 60 frames a second the 2.0 second timeout is 120 frames: after 118 the view still waits,
  // and the 4 frames below take it to 122.
  driver.runFrames(2 * 60 - 2);
  EXPECT_EQ(view->state(), WebView::State::Loading);
  EXPECT_EQ(view->message(), "正在加载…");
  driver.runFrames(4);
  EXPECT_EQ(view->state(), WebView::State::Failed);
  EXPECT_EQ(failures, std::vector<std::string>{"连接超时"});
  ASSERT_EQ(pending.size(), 1u);
  // The callback outlives the timeout, so a late reply must change neither the state nor the
  // blocks, nor report a second failure.
  pending[0](page("<p>too late</p>"));
  EXPECT_EQ(view->state(), WebView::State::Failed);
  EXPECT_FALSE(block("too late"));
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(WebViewTest, RepliesAfterCloseOrAfterANewerLoadAreDropped) {
  auto view = WebView::open(kNoticeUrl, kFrame);
  // Neither address has a scripted page, so both callbacks wait: pending[0] belongs to the first
  // load and pending[1] to this newer one.
  view->load("http://notice.test/second.html");
  ASSERT_EQ(pending.size(), 2u);
  pending[0](page("<p>first page</p>"));  // the older request answers last: ignored
  EXPECT_EQ(view->state(), WebView::State::Loading);
  pending[1](page("<p>second page</p>"));
  EXPECT_TRUE(block("second page"));
  pending.clear();

  view->load(kNoticeUrl);
  view->close();
  ASSERT_EQ(pending.size(), 1u);
  pending[0](page("<p>after close</p>"));
  EXPECT_EQ(view->state(), WebView::State::Closed);
  // Closing is final: the view takes no further load.
  EXPECT_FALSE(view->load(kNoticeUrl));

  // And after the view is gone altogether.
  pending.clear();
  // Removing the view from its parent and dropping the pointer lets go of it while its request is
  // still out. The reply below then has to find nobody there and do nothing.
  auto gone = WebView::open(kNoticeUrl, kFrame);
  gone->removeFromParent();
  gone.reset();
  ASSERT_EQ(pending.size(), 1u);
  pending[0](page("<p>nobody</p>"));
}

TEST_F(WebViewTest, ALongPageScrollsByDragWithoutOpeningLinks) {
  std::string html = "<p><a href=\"http://notice.test/top.html\">顶部链接</a></p>";
  // The link paragraph is block 0, so these sixty become blocks 1 to 60 and web_block_60 is the
  // last one.
  for (int i = 0; i < 60; ++i) html += "<p>第" + std::to_string(i) + "条：镖局今日押运顺利，诸位辛苦。</p>";
  pages[kNoticeUrl] = page(html);
  auto view = WebView::open(kNoticeUrl, kFrame);
  driver.runFrames(1);
  ASSERT_GT(view->maxScroll(), 1000);
  auto last = driver.find("overlay:web_block_60");
  ASSERT_TRUE(last);
  EXPECT_FALSE(last->visible());  // far below the viewport: not drawn

  auto link = linkPoint("顶部链接");
  ASSERT_TRUE(link);
  // Dragging up by 300 scrolls down by the same 300, and the release must not count as a tap.
  driver.dragAt(link->x, link->y + 200, 0, -300);
  EXPECT_FLOAT_EQ(view->scrollPosition(), 300);
  EXPECT_TRUE(opened.empty());
  // Both long drags overshoot by far, so the position must stop at 0 here and at maxScroll()
  // below.
  driver.dragAt(link->x, 400, 0, 100000);
  EXPECT_FLOAT_EQ(view->scrollPosition(), 0);
  driver.dragAt(link->x, 700, 0, -100000);
  EXPECT_FLOAT_EQ(view->scrollPosition(), view->maxScroll());
  driver.runFrames(1);
  EXPECT_TRUE(last->visible());
  EXPECT_TRUE(opened.empty());
}
