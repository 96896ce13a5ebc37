// The pre-game layer: the opening per channel, the busy spinner, the back key and its exit prompt.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/platform/ChannelTable.h"
#include "application/view/former/BaiDuLogo.h"
#include "application/view/former/DevicesStatusManager.h"
#include "application/view/former/DownJoyLogo.h"
#include "application/view/former/FormerManager.h"
#include "application/view/former/LoadingManager.h"
#include "application/view/former/LogoUi.h"
#include "application/view/former/StartupPromptView.h"
#include "application/view/former/SwitchLoadingUI.h"
#include "application/view/ApplicationMediator.h"
#include "engine/anim/TweenEngine.h"
#include "engine/device/Device.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/FrameCallbackList.h"
#include "tests/client/support/RecordingChannelAdapter.h"

namespace dorvane {
namespace {

// Turns seconds into frame counts: 2.5 s is 150 frames.
constexpr int kFps = 60;

engine::AppOptions deviceOf(int w, int h) {
  engine::AppOptions o;
  o.width = w;
  o.height = h;
  return o;
}

struct Prompts {
  std::vector<std::shared_ptr<PromptObject>> seen;
  // The slot captures this, so the object must stay where it was made while the signal can still
  // call it.
  engine::Connection c = GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) { seen.push_back(p); });
};

struct OpeningEnds {
  int count = 0;
  engine::Connection c = GameSignals::openingEndSignal.add([this] { ++count; });
};

// A build of one channel code on a device of one size, with fresh adapters.
class PreGameLayer : public ::testing::Test {
 protected:
  void SetUp() override { useCode(0); }
  // The channel code, adapters, device state and tweens all live in singletons and would otherwise
  // carry over into the next test.
  void TearDown() override {
    GameConfig::getInstance().loginType = savedCode_;
    ChannelTable::getInstance().reset();
    engine::Device::getInstance().reset();
    engine::TweenEngine::getInstance().killAll();
  }
  void useCode(int code) {
    GameConfig::getInstance().loginType = code;
    // The reset comes before the recording adapters go in, so that calls noted under an earlier
    // code do not show up in this one's list.
    ChannelTable::getInstance().reset();
    testing::recordEveryChannel();
  }
  // The opening can start before this returns: tests read openingStarted() without running a
  // frame. Channel code, adapters and screen size must therefore be set beforehand.
  std::shared_ptr<FormerManager> addLayer(engine::TestDriver& driver) {
    auto layer = FormerManager::create();
    driver.overlay()->addChild(layer);
    return layer;
  }
  testing::RecordingChannelAdapter* standIn(int code) {
    // Null when the code's adapter is not a recording one, so tests assert the result before using
    // it.
    return dynamic_cast<testing::RecordingChannelAdapter*>(ChannelTable::getInstance().adapter(code));
  }

  // Read while the fixture is constructed, before SetUp switches to code 0, so TearDown can put
  // back the value from before the test.
  int savedCode_ = GameConfig::getInstance().loginType;
};

TEST_F(PreGameLayer, TheOpeningEndsOnceAtTheTimeOfTheChannel) {
  struct Case {
    int code;
    double seconds;  // after the opening logo is added
  };
  // Codes 6 and 7 end later because a channel logo follows the opening logo there.
  const Case cases[] = {{0, 2.5}, {2, 2.5}, {6, 4.5}, {7, 5.5}, {11, 2.5}};
  for (const Case& c : cases) {
    useCode(c.code);
    engine::TestDriver driver(deviceOf(96, 128));
    OpeningEnds ends;
    auto layer = addLayer(driver);
    ASSERT_TRUE(layer->openingStarted()) << c.code;
    // The end must fall within three frames of the expected time. For 2.5 s that is frame 150:
    // none after 147 frames, one after 153.
    const int at = static_cast<int>(c.seconds * kFps);
    driver.runFrames(at - 3);
    EXPECT_EQ(ends.count, 0) << "code " << c.code << " ended early";
    driver.runFrames(6);
    EXPECT_EQ(ends.count, 1) << "code " << c.code;
    EXPECT_TRUE(layer->openingEnded());
    // Three more seconds give a repeated end the chance to show itself.
    driver.runFrames(3 * kFps);
    EXPECT_EQ(ends.count, 1) << "code " << c.code << ": the end comes once";
    EXPECT_FALSE(layer->logo()->parent()) << "the faded logo is removed";
  }
}

TEST_F(PreGameLayer, TheLayerHoldsItsPartsInOrderAndTakesNoTouches) {
  engine::TestDriver driver(deviceOf(720, 1280));
  // The logo is fitted to these values, so they are set to the device's size before the layer is
  // made.
  GameConfig::getInstance().stageFullWidth = 720;
  GameConfig::getInstance().stageFullHeight = 1280;
  auto layer = addLayer(driver);
  EXPECT_FALSE(layer->touchable());
  // Child order is drawing order, so the prompts lie over the spinner and the spinner over the
  // logo. Code 0 adds no channel logo, hence four parts.
  ASSERT_EQ(layer->numChildren(), 4);
  EXPECT_EQ(layer->getChildAt(0), layer->devicesStatus());
  EXPECT_EQ(layer->getChildAt(1), layer->logo());
  EXPECT_EQ(layer->getChildAt(2), layer->loadingManager());
  EXPECT_EQ(layer->getChildAt(3), layer->startupPrompts());
  // The design-size logo covers the narrower screen, centred: 960 x 1280 at x = -120.
  EXPECT_FLOAT_EQ(layer->logo()->scaleX(), 1.25f);
  // The scale is the larger of 720 / 768 = 0.9375 and 1280 / 1024 = 1.25, the same on both axes so
  // the picture keeps its shape.
  EXPECT_FLOAT_EQ(layer->logo()->scaleY(), 1.25f);
  EXPECT_FLOAT_EQ(layer->logo()->x(), -120.0f);
  EXPECT_FLOAT_EQ(layer->logo()->y(), 0.0f);
  // The size is shared by the whole process, so the design size is put back for later tests.
  GameConfig::getInstance().stageFullWidth = 768;
  GameConfig::getInstance().stageFullHeight = 1024;
}

TEST_F(PreGameLayer, AChannelLogoFollowsTheOpeningOnDownJoyAndBaidu) {
  useCode(6);
  {
    engine::TestDriver driver(deviceOf(96, 128));
    auto layer = addLayer(driver);
    ASSERT_TRUE(layer->downJoyLogo());
    // The channel logo is in place from the start and comes into view as the opening logo above it
    // fades.
    EXPECT_EQ(layer->getChildIndex(layer->downJoyLogo().get()), 1) << "under the opening logo";
    // 2.6 s is 156 frames, just past the opening logo; the 120 frames run further down bring it to
    // 4.6 s, past this channel's end at 4.5 s.
    driver.runFrames(static_cast<int>(2.6 * kFps));
    EXPECT_EQ(layer->downJoyLogo()->parent(), layer.get()) << "shown when the opening logo has faded";
    const auto& picture = layer->downJoyLogo()->picture();
    // 384 is half the design width of 768, although the device is only 96 wide: the picture is
    // placed in design units.
    EXPECT_FLOAT_EQ(picture->x() + picture->width() / 2, 384.0f) << "centred at its own size";
    EXPECT_FLOAT_EQ(picture->width(), DownJoyLogo::kPictureWidth);
    driver.runFrames(2 * kFps);
    EXPECT_FALSE(layer->downJoyLogo()->parent()) << "gone once it has faded";
  }
  useCode(7);
  {
    engine::TestDriver driver;
    auto layer = addLayer(driver);
    ASSERT_TRUE(layer->baiDuLogo());
    EXPECT_FLOAT_EQ(layer->baiDuLogo()->picture()->width(), 768.0f) << "stretched over the screen";
    EXPECT_FLOAT_EQ(layer->baiDuLogo()->picture()->height(), 1024.0f);
  }
}

TEST_F(PreGameLayer, AUcBuildStartsTheOpeningOnlyWhenTheSdkIsReady) {
  std::function<void()> ready;
  // Keeps the ready callback instead of calling it, and puts it in the test's own variable, so the
  // test chooses the moment at which the SDK becomes ready.
  class WaitingUc : public ChannelAdapter {
   public:
    explicit WaitingUc(std::function<void()>& slot) : slot_(slot) {}
    int code() const override { return 11; }
    void doSdkInit(std::function<void()> r) override { slot_ = std::move(r); }

   private:
    std::function<void()>& slot_;
  };
  useCode(11);
  // This must follow useCode, which gives every channel a recording adapter; here the one for code
  // 11 is replaced.
  ChannelTable::getInstance().registerAdapter(11, [&] { return std::make_unique<WaitingUc>(ready); });
  engine::TestDriver driver(deviceOf(96, 128));
  OpeningEnds ends;
  auto layer = addLayer(driver);
  // Four seconds is longer than the whole 2.5 s opening of code 11, so a layer that did not wait
  // would have ended by now.
  driver.runFrames(4 * kFps);
  EXPECT_FALSE(layer->openingStarted());
  EXPECT_FALSE(layer->loadingManager()) << "no spinner while the SDK is not ready";
  EXPECT_EQ(ends.count, 0);
  ASSERT_TRUE(ready);
  ready();
  EXPECT_TRUE(layer->openingStarted());
  // The opening's time counts from the ready call, not from when the layer was added.
  driver.runFrames(static_cast<int>(2.6 * kFps));
  EXPECT_EQ(ends.count, 1);
}

// The spinner on a 720 x 1280 device, with a display root whose touches it switches.
class Spinner : public PreGameLayer {
 protected:
  void SetUp() override {
    PreGameLayer::SetUp();
    GameConfig::getInstance().stageFullWidth = 720;
    GameConfig::getInstance().stageFullHeight = 1280;
    // Registers the root as the display whose touches a show turns off and a hide turns on; the
    // tests read the effect from it.
    FrameCallbackList::getInstance().initState(root);
    driver.stage()->addChild(root);
    layer = addLayer(driver);
    spinner = layer->loadingManager();
  }
  void TearDown() override {
    GameConfig::getInstance().stageFullWidth = 768;
    GameConfig::getInstance().stageFullHeight = 1024;
    // The base goes last, after the screen size is back at the design values.
    PreGameLayer::TearDown();
  }

  // Declared first, so it is destroyed last, after the sprites and the layer that stand on its
  // stage and overlay.
  engine::TestDriver driver{deviceOf(720, 1280)};
  std::shared_ptr<engine::Sprite> root = engine::Sprite::create();
  std::shared_ptr<FormerManager> layer;
  std::shared_ptr<LoadingManager> spinner;
};

TEST_F(Spinner, AShowDimsTheScreenSpinsTheClipInTheMiddleAndBlocksTheGame) {
  GameSignals::showLoadingSignal.dispatch();
  // No frame has run since the dispatch: the signal's handler does all of this at once.
  ASSERT_TRUE(spinner->shown());
  EXPECT_FALSE(root->touchable());
  const auto& dim = spinner->dim();
  ASSERT_TRUE(dim && dim->parent() == spinner.get());
  EXPECT_FLOAT_EQ(dim->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(dim->width(), 720.0f);
  EXPECT_FLOAT_EQ(dim->height(), 1280.0f);
  EXPECT_EQ(spinner->getChildIndex(spinner->clip().get()), 1) << "the clip lies above the dimming";
  // The clip scales with the width, 720 / 768 = 0.9375, and its middle lies at half of 720 x 1280,
  // which is 360, 640.
  EXPECT_FLOAT_EQ(spinner->clip()->scaleX(), 720.0f / 768.0f);
  const auto box = spinner->clip()->getBounds(nullptr);
  EXPECT_NEAR(box.x + box.width / 2, 360.0f, 0.01f);
  EXPECT_NEAR(box.y + box.height / 2, 640.0f, 0.01f);
  EXPECT_EQ(spinner->clip()->currentFrame(), 1) << "the spin starts on the second frame";
  driver.runFrames(10);
  EXPECT_NE(spinner->clip()->currentFrame(), 1) << "it spins";
}

TEST_F(Spinner, OneHideEndsTheSpinnerHoweverManyShowsCameBefore) {
  GameSignals::showLoadingSignal.dispatch();
  // Lets the spin move on before the second show, which must take it back to frame 1.
  driver.runFrames(5);
  GameSignals::showLoadingSignal.dispatch();
  EXPECT_EQ(spinner->clip()->currentFrame(), 1) << "a second show restarts the spin";
  EXPECT_EQ(spinner->numChildren(), 2) << "one dimming, one clip";
  // Shows are not counted: after two of them a single hide must end the spinner and free the
  // touches.
  GameSignals::hideLoadingSignal.dispatch();
  EXPECT_FALSE(spinner->shown());
  // The dimming object is kept after the hide and only taken off the display, so the pointer is
  // still there to ask.
  EXPECT_FALSE(spinner->dim()->parent());
  EXPECT_TRUE(root->touchable());
  EXPECT_EQ(spinner->clip()->currentFrame(), 0) << "stopped on its still frame";
  EXPECT_FALSE(spinner->clip()->isPlaying());
}

TEST_F(Spinner, AHideWithoutAShowOnlyMakesTheGameTouchable) {
  // Touches are turned off by hand to prove that a hide turns them on even when no show came
  // before it.
  root->setTouchable(false);
  GameSignals::hideLoadingSignal.dispatch();
  EXPECT_TRUE(root->touchable());
  EXPECT_FALSE(spinner->shown());
  EXPECT_EQ(spinner->numChildren(), 0);
}

TEST_F(PreGameLayer, TheBackKeyAsksBeforeTheGameEndsOrHandsOverToTheChannel) {
  struct Case {
    int code;
    bool prompt;
    const char* channelCall;  // asked of the channel's adapter on the key, or null
  };
  // Codes 4 and 11 leave the question to the channel's own exit; the others get the game's prompt.
  const Case cases[] = {{0, true, nullptr}, {2, true, nullptr}, {4, false, "doSdkExit"}, {7, true, nullptr},
                        {11, false, "doSdkExit"}};
  for (const Case& c : cases) {
    useCode(c.code);
    engine::TestDriver driver;
    Prompts prompts;
    auto layer = addLayer(driver);
    engine::Device::getInstance().backSignal.dispatch();
    EXPECT_FALSE(engine::Device::getInstance().quitRequested()) << "the key never leaves by itself";
    if (c.channelCall) {
      EXPECT_TRUE(prompts.seen.empty()) << c.code;
      ASSERT_TRUE(standIn(c.code)) << c.code;
      ASSERT_FALSE(standIn(c.code)->asked().empty()) << c.code;
      // Only the last call is compared, since the adapter may have noted earlier ones while the
      // layer started.
      EXPECT_EQ(standIn(c.code)->asked().back(), c.channelCall) << c.code;
      continue;
    }
    ASSERT_EQ(prompts.seen.size(), 1u) << c.code;
    const PromptObject& p = *prompts.seen[0];
    EXPECT_EQ(p.content, "你确定要退出游戏吗？");
    EXPECT_EQ(p.type, "okno");
    EXPECT_EQ(p.uitype, 1);
    ASSERT_TRUE(p.okFun);
    EXPECT_FALSE(p.noFun) << "cancelling only closes the prompt";
    // Stands for a tap on OK; the quit request comes from this callback alone, not from the key.
    p.okFun();
    EXPECT_TRUE(engine::Device::getInstance().quitRequested()) << c.code;
    if (c.code == 7) {
      // The whole list is compared, so the release must be the only call this adapter received.
      EXPECT_EQ(standIn(7)->asked(), (std::vector<std::string>{"doSdkDKReleaseResourceFunction"}))
          << "Baidu releases its SDK before the end";
    } else {
      // created() is asked here because standIn() goes through adapter(), the very access this
      // check is meant to rule out.
      EXPECT_FALSE(ChannelTable::getInstance().created(c.code)) << "no adapter is made for the prompt";
    }
    // The quit request stays set in the device singleton and would fail the next case's first
    // check.
    engine::Device::getInstance().reset();
  }
}

TEST_F(PreGameLayer, BeforeTheLayerStackExistsThePreGameLayerShowsThePromptsItself) {
  engine::TestDriver driver;
  auto layer = addLayer(driver);
  const auto& prompts = layer->startupPrompts();
  int confirmed = 0, cancelled = 0;
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "okno";
  prompt->content = "连接服务器失败，请检查网络后点击确定重试。";
  prompt->okFun = [&] { ++confirmed; };
  prompt->noFun = [&] { ++cancelled; };
  GameSignals::promptSignal.dispatch(prompt);
  ASSERT_TRUE(prompts->shown());
  // The layer normally takes no touches, which would shut out its children too, so it opens while
  // the box is up and closes with it.
  EXPECT_TRUE(layer->touchable()) << "the box takes its taps";
  EXPECT_EQ(driver.textOf("overlay:StartupPromptView/content_txt"), prompt->content);
  ASSERT_TRUE(prompts->okButton() && prompts->noButton());

  ASSERT_TRUE(driver.tap(prompts->okButton()));
  driver.runFrames(1);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(prompts->shown());
  EXPECT_FALSE(layer->touchable()) << "touches go to the game again";

  // Once the layer stack is built, its prompt layer shows the prompts.
  auto stack = ApplicationMediator::create();
  // From here on appView is set, and the same prompt sent again must leave the pre-game box
  // closed.
  GameConfig::getInstance().appView = stack;
  GameSignals::promptSignal.dispatch(prompt);
  EXPECT_FALSE(prompts->shown());
  // Cleared so that later tests in this process start without a layer stack again.
  GameConfig::getInstance().appView.reset();
}

TEST_F(PreGameLayer, DownJoyIsPausedAndResumedWithTheApplication) {
  useCode(6);
  engine::TestDriver driver;
  auto layer = addLayer(driver);
  engine::Device::getInstance().deactivateSignal.dispatch();
  engine::Device::getInstance().activateSignal.dispatch();
  ASSERT_TRUE(standIn(6));
  // Leaving passes false and returning passes true; comparing the whole list also fixes their
  // order and rules out other calls.
  EXPECT_EQ(standIn(6)->asked(),
            (std::vector<std::string>{"doSdkResumeOrRause(false)", "doSdkResumeOrRause(true)"}));
}

}  // namespace
}  // namespace dorvane
