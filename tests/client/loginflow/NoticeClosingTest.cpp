// Leaving the notice page: its own close control takes the whole overlay away and gives the
// game its touches back; opened over the hall it offers no enter button; without a notice
// address there is no page and server entry goes straight on.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "application/controller/resources/ReadVersionController.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/display/Quad.h"
#include "engine/ui/Button.h"
#include "tests/client/loginflow/LoginFlowSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// A 24-bit colour, matching the masked values pixelAt returns.
constexpr std::uint32_t kUnder = 0x336699;

// Reads one pixel of a PNG as 0xRRGGBB. A file that cannot be loaded or converted, or a point
// outside the picture, gives 0xffffffff, which no 24-bit colour can equal, so a failed read cannot
// pass for a match.
std::uint32_t pixelAt(const std::string& png, int x, int y) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0xffffffffu;
  // Conversion to one 32-bit format lets a pixel be read as a single integer whatever layout the
  // PNG had.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  // Freed before the conversion is checked, so the early return below does not leak it.
  SDL_FreeSurface(loaded);
  if (!rgb) return 0xffffffffu;
  std::uint32_t out = 0xffffffffu;
  // The pitch is in bytes and may include padding, so the row step is pitch / 4 and not the width.
  // With a pitch of 3200 a row has 800 entries, and point (10, 2) is entry 1610. The mask drops
  // the unused top byte.
  if (x >= 0 && y >= 0 && x < rgb->w && y < rgb->h)
    out = static_cast<const std::uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x] & 0xffffff;
  SDL_FreeSurface(rgb);
  return out;
}

// The tests need to tell a page that is gone from one that merely looks closed. They therefore
// check pixels against the plain quad and count taps on a button, both placed under the native
// overlay.
class NoticeClosing : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameConfig is shared by the whole process and EntryWorld does not reset this address, so it
    // is saved here and put back in TearDown.
    savedUrl_ = GameConfig::getInstance().noticeUrl;
    GameConfig::getInstance().noticeUrl = w.world.server.baseUrl() + "notice.html";
    AppModelList::getInstance().cdataModel().userObject.reset();
    // A screen of one colour under the page, with a button on it like the bottom bar's.
    under_ = engine::Quad::create(4000, 4000, kUnder);
    // Added after the app's layers and so drawn over them, which leaves one known colour wherever
    // the page does not cover the stage.
    w.world.driver.stage()->addChild(under_);
    button_ = engine::Button::create();
    // The skin has the background's colour, so the button cannot disturb the pixel checks.
    button_->setUpSkin(engine::Quad::create(120, 60, kUnder));
    button_->setSize(120, 60);
    button_->setPosition(10, 10);
    w.world.driver.stage()->addChild(button_);
    taps_ = button_->triggeredSignal.add([this] { ++buttonTaps; });
  }
  void TearDown() override {
    NoticeManager::getInstance().show(false);
    under_->removeFromParent();
    button_->removeFromParent();
    GameConfig::getInstance().noticeUrl = savedUrl_;
  }
  static NoticeManager& notice() { return NoticeManager::getInstance(); }
  // Looked up afresh on each call, because reopening the page replaces its web view. Null when
  // there is no web view.
  engine::DisplayObjectPtr closeControl() const {
    return notice().webView() ? notice().webView()->getChildByName("web_close") : nullptr;
  }

  testing::EntryWorld w;
  testing::TempDir temp;
  std::shared_ptr<engine::Quad> under_;
  std::shared_ptr<engine::Button> button_;
  engine::Connection taps_;
  int buttonTaps = 0;
  std::string savedUrl_;
};

TEST_F(NoticeClosing, ThePagesOwnCloseControlTakesTheFrameAwayAndRunsTheCloseFunctionOnce) {
  int closed = 0;
  notice().openShow([&] { ++closed; });
  w.world.driver.runFrames(3);
  // Measured while the page is open, since these bounds tell where to look once the frame is gone.
  const auto frame = engine::TestDriver::findIn(notice().noticeUi(), "notice")->getBounds(nullptr);
  ASSERT_TRUE(closeControl());
  ASSERT_TRUE(w.world.driver.tap(closeControl()));
  EXPECT_FALSE(notice().isOpen());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(w.world.driver.stage()->touchable());

  w.world.driver.runFrames(2);
  const std::string shot = (temp.path() / "closed.png").string();
  ASSERT_TRUE(w.world.driver.screenshot(shot));
  // The page's area, and the frame's, show what lies under them.
  for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, std::pair{0.1f, 0.1f}, std::pair{0.5f, 0.95f}}) {
    // Fractions of the frame become pixels: with x 100 and width 400, 0.5 gives 300. The three
    // points are the middle, near the top left corner and near the bottom edge.
    const int x = static_cast<int>(frame.x + frame.width * fx), y = static_cast<int>(frame.y + frame.height * fy);
    EXPECT_EQ(pixelAt(shot, x, y), kUnder) << x << "," << y;
  }
}

TEST_F(NoticeClosing, OverTheHallThePageHasNoEnterButtonAndTheScreenAnswersOnceItCloses) {
  // Opening without a close function stands for the hall, and opening with one stands for server
  // entry.
  notice().openShow();
  auto enter = engine::TestDriver::findIn(notice().noticeUi(), "notice/jinruyouxi_btn");
  ASSERT_TRUE(enter);
  EXPECT_FALSE(enter->visible()) << "nothing to enter from the hall";
  // The tap's own result is left unchecked, as the tap is meant not to arrive. The counter tells
  // whether it did.
  w.world.driver.tap(button_);
  EXPECT_EQ(buttonTaps, 0) << "the screen under the page takes no touches while it is open";
  ASSERT_TRUE(w.world.driver.tap(closeControl()));
  EXPECT_FALSE(notice().isOpen());
  ASSERT_TRUE(w.world.driver.tap(button_));
  EXPECT_EQ(buttonTaps, 1);

  // Server entry shows its enter button again, on a reopened page too.
  notice().openShow();
  // The second call comes while the page is still open, so the button's visibility has to follow
  // the latest call and not the first.
  notice().openShow([] {});
  enter = engine::TestDriver::findIn(notice().noticeUi(), "notice/jinruyouxi_btn");
  ASSERT_TRUE(enter);
  EXPECT_TRUE(enter->visible());
}

// Reopening takes the old web view down, and that closing must not be handled like a tap on the
// close control, which would end the overlay.
TEST_F(NoticeClosing, AReloadOfTheOpenPageKeepsTheOverlayOpen) {
  notice().openShow([] {});
  notice().openShow([] {});
  EXPECT_TRUE(notice().isOpen()) << "the old view's close is not the player's";
}

TEST_F(NoticeClosing, AVersionListEntryWithoutAnAddressMeansNoPageAndEntryGoesOn) {
  GameConfig& c = GameConfig::getInstance();
  // These fields are put back by hand, because the fixture restores just the notice address.
  const int savedType = c.loginType;
  const std::string savedMain = c.apiMainPath, savedLogin = c.apiLoginPath;
  c.loginType = 0;
  // Two ways of having no address: the key is absent, or it is present with a null value.
  for (const json& entry : {json{{"channelId", 0}, {"clientVersionCode", "1.0.0"}, {"loginIp", "h"}, {"loginPort", 1}},
                            json{{"channelId", 0}, {"clientVersionCode", "1.0.0"}, {"loginIp", "h"}, {"loginPort", 1},
                                 {"noticeUrl", nullptr}}}) {
    // Set again on each pass, so the second entry cannot succeed on the empty address the first
    // one left.
    c.noticeUrl = "http://127.0.0.1:18080/notice.html";
    ASSERT_TRUE(ReadVersionController::applyList(json::array({entry}).dump()));
    EXPECT_EQ(c.noticeUrl, "") << entry.dump();
  }
  // The notice address is left empty on purpose, as the rest of the test depends on it.
  c.loginType = savedType;
  c.apiMainPath = savedMain;
  c.apiLoginPath = savedLogin;

  int closed = 0;
  // With no page to leave, the close function has to run from the opening itself, or server entry
  // would stop here.
  notice().openShow([&] { ++closed; });
  w.world.driver.runFrames(5);
  EXPECT_FALSE(notice().isOpen());
  EXPECT_EQ(closed, 1) << "the hall opens without a page";
  notice().openShow();
  EXPECT_FALSE(notice().isOpen());
  EXPECT_TRUE(w.world.driver.stage()->touchable());
}

}  // namespace
}  // namespace dorvane
