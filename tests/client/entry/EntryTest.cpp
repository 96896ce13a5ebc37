// The entry object and the display root: device set-up, the overlay layer, the scale rules of
// the background and the start order up to the login screen request.

#include <gtest/gtest.h>

#include "Game.h"
#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/LoaderProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/former/FormerManager.h"
#include "application/view/former/OpeningEndLatch.h"
#include "application/view/ui/components/loading/LoadingPopuoView.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/FrameCallbackList.h"
#include "vollun.h"

namespace dorvane {
namespace {

// The log is kept apart from the device because the entry takes ownership of the device, and the
// test still has to read what was switched on.
struct DeviceLog {
  bool awake = false;
  bool fullScreen = false;
};

// It holds a reference to the log, so the log must be declared before the entry that owns this
// device and must outlive it.
class FakeDevice : public DeviceServices {
 public:
  FakeDevice(std::string maker, DeviceLog& log) : maker_(std::move(maker)), log_(log) {}
  void keepAwake(bool on) override { log_.awake = on; }
  void setFullScreen(bool on) override { log_.fullScreen = on; }
  std::string osMaker() const override { return maker_; }

 private:
  std::string maker_;
  DeviceLog& log_;
};

engine::AppOptions deviceOf(int w, int h) {
  engine::AppOptions o;
  o.width = w;
  o.height = h;
  return o;
}

// Counts the login screen requests while it lives.
struct LoginRequests {
  int count = 0;
  // The handler captures this, so the object has to stay at the address where it was built; the
  // tests keep it as a local variable.
  engine::Connection c = GameSignals::scenesViewSignal.add([this](const Payload& p) {
    if (p.name() == "scenes_login_view") ++count;
  });
};

// Completes a load inside the call that starts it, so tests can check the login request without
// waiting for files. The loader is a shared instance, hence the destructor takes the pipeline out
// again for the tests that follow.
struct InstantPipeline {
  InstantPipeline() {
    LoaderProxy::getInstance().setPipeline([](LoaderProxy::LoadedFun f) {
      GameEvent e(GameEvent::COMPLETE);
      f(e);
    });
  }
  ~InstantPipeline() { LoaderProxy::getInstance().setPipeline(nullptr); }
};

void provideBackground(bool present) {
  auto& store = GameConfig::getInstance().assetManager();
  // The store outlives a single test, so an earlier background is removed first; with present
  // false the store is then left without one.
  store.removeTexture("gameBg", false);
  if (present) store.addTexture("gameBg", engine::Texture::fromPixels(768, 1024, nullptr));
  BgTextureProxy::getInstance().setBgTextureList(&store);
}

// The scale is the larger of width / 768 and height / 1024, so the picture covers the whole device
// and the excess is cut evenly. For 720 x 1280 the ratios are 0.9375 and 1.25; at 1.25 the picture
// is 960 wide and x is (720 - 960) / 2 = -120.
TEST(EntryScale, TheBackgroundCoversEachDeviceCentred) {
  InstantPipeline pipeline;
  struct Case {
    int w, h;
    float scale, x, y;
  };
  const Case cases[] = {
      {768, 1024, 1.0f, 0, 0},
      {1536, 1536, 2.0f, 0, -256},  // 1536 x 2048, cut equally at top and bottom
      {720, 1280, 1.25f, -120, 0},  // 960 x 1280, cut equally left and right
  };
  for (const auto& c : cases) {
    // A new driver, log and entry are built for each device, because the size is fixed when the
    // driver is created.
    engine::TestDriver driver(deviceOf(c.w, c.h));
    provideBackground(true);
    LoginRequests login;
    DeviceLog log;
    auto entry = vollun::create(driver.app(), std::make_unique<FakeDevice>("Linux", log));
    driver.overlay()->addChild(entry);
    // The login request comes at the end of the start order, so by then the background has been
    // placed and can be measured.
    ASSERT_TRUE(driver.runUntil([&] { return login.count > 0; }, 200)) << c.w << "x" << c.h;

    const GameConfig& config = GameConfig::getInstance();
    EXPECT_EQ(config.stageFullWidth, c.w);
    EXPECT_EQ(config.stageFullHeight, c.h);
    auto bg = entry->game()->background();
    ASSERT_TRUE(bg);
    EXPECT_EQ(entry->game()->getChildIndex(bg.get()), 0) << "behind everything";
    EXPECT_FLOAT_EQ(bg->scaleX(), c.scale);
    EXPECT_FLOAT_EQ(bg->scaleY(), c.scale);
    EXPECT_FLOAT_EQ(bg->x(), c.x);
    EXPECT_FLOAT_EQ(bg->y(), c.y);
    EXPECT_FLOAT_EQ(bg->width(), 768 * c.scale);
    EXPECT_FLOAT_EQ(bg->height(), 1024 * c.scale);
    EXPECT_EQ(bg->blendMode(), engine::BlendMode::None);
    EXPECT_FALSE(bg->touchable());
  }
}

TEST(EntrySystem, TheSystemComesFromTheMakerText) {
  struct Case {
    const char* maker;
    int system;
  };
  // The text "iOS" counts anywhere in the maker string and is matched with its case, so "ios"
  // gives 2, as does an empty string.
  for (const Case c : {Case{"iOS", 1}, Case{"Apple iOS 7.1", 1}, Case{"Linux", 2}, Case{"Android", 2},
                       Case{"ios", 2}, Case{"", 2}})
    EXPECT_EQ(vollun::systemFromMaker(c.maker), c.system) << c.maker;

  engine::TestDriver driver;
  DeviceLog log;
  auto entry = vollun::create(driver.app(), std::make_unique<FakeDevice>("iPhone OS iOS 7", log));
  driver.overlay()->addChild(entry);
  EXPECT_EQ(GameConfig::getInstance().system, 1);
}

TEST(EntryStart, DeviceSetUpOverlayLayerAndRootInOrder) {
  InstantPipeline pipeline;
  engine::TestDriver driver;
  provideBackground(false);
  LoginRequests login;
  DeviceLog log;
  // Set to true beforehand, so that the false found below can only come from the entry's set-up
  // and not from a default.
  GameConfig::getInstance().isRequestServer = true;
  auto entry = vollun::create(driver.app(), std::make_unique<FakeDevice>("Linux", log));
  EXPECT_FALSE(entry->game()) << "nothing starts before the entry is on the stage";
  driver.overlay()->addChild(entry);

  EXPECT_TRUE(log.awake);
  EXPECT_TRUE(log.fullScreen);
  EXPECT_FALSE(GameConfig::getInstance().isRequestServer);
  EXPECT_EQ(GameConfig::getInstance().displayEngine, &driver.app());
  // The count must hold before the children are read by index; their order is also the drawing
  // order, with the debug host on top.
  ASSERT_EQ(entry->numChildren(), 3);
  EXPECT_EQ(entry->getChildAt(0), entry->loadingView());
  EXPECT_EQ(entry->getChildAt(1), entry->formerManager());
  EXPECT_EQ(entry->getChildAt(2), entry->debugHost());
  EXPECT_FALSE(entry->formerManager()->touchable()) << "the pre-game layer takes no touches";
  ASSERT_TRUE(entry->game());
  // The game is a child of the stage, while the entry itself sits in the overlay.
  EXPECT_EQ(entry->game()->parent(), driver.stage().get());
  EXPECT_EQ(FrameCallbackList::getInstance().game(), entry->game());

  ASSERT_TRUE(driver.runUntil([&] { return login.count > 0; }, 200));
  EXPECT_FALSE(entry->game()->background()) << "no gameBg texture: no background, the start goes on";
  ASSERT_TRUE(entry->game()->appView());
  EXPECT_TRUE(entry->game()->appView()->inited());
  EXPECT_EQ(GameConfig::getInstance().appView.lock(), entry->game()->appView());
  // A few more frames show that the request is not repeated once the start is complete.
  driver.runFrames(5);
  EXPECT_EQ(login.count, 1);

  // The first entry scene has its textures: the native loading bar goes.
  GameSignals::startupSignal.dispatch();
  EXPECT_FALSE(entry->loadingView()->parent());
  EXPECT_EQ(entry->numChildren(), 2);
}

TEST(EntryStart, TheRootWaitsForTheOpeningAndActsOnItsFirstEndOnly) {
  InstantPipeline pipeline;
  engine::TestDriver driver;
  LoginRequests login;
  auto opening = std::make_shared<OpeningEndLatch>();
  auto game = Game::create(opening);
  // The counter belongs to the shared loader and keeps running across tests, so the checks compare
  // against its value from before.
  const auto before = LoaderProxy::getInstance().mainLoadCalls();
  driver.stage()->addChild(game);
  driver.runFrames(3);
  EXPECT_EQ(LoaderProxy::getInstance().mainLoadCalls(), before) << "the pipeline waits for the opening";
  EXPECT_FALSE(game->appView());

  // With the instant pipeline one signal carries the start all the way through: the load begins,
  // completes and asks for the login screen before dispatch returns, so no frame is run here.
  GameSignals::openingEndSignal.dispatch();
  EXPECT_EQ(LoaderProxy::getInstance().mainLoadCalls(), before + 1);
  EXPECT_EQ(login.count, 1);
  GameSignals::openingEndSignal.dispatch();
  EXPECT_EQ(LoaderProxy::getInstance().mainLoadCalls(), before + 1);
  EXPECT_EQ(login.count, 1);
}

TEST(EntryStart, AnOpeningThatEndedBeforeTheRootExistedIsStillSeen) {
  InstantPipeline pipeline;
  engine::TestDriver driver;
  LoginRequests login;
  // The latch has to exist before the signal is sent, since it is what remembers the end for a
  // root created later.
  auto opening = std::make_shared<OpeningEndLatch>();
  GameSignals::openingEndSignal.dispatch();
  ASSERT_TRUE(opening->ended());

  auto game = Game::create(opening);
  driver.stage()->addChild(game);
  // No further signal is sent, so the start must come from the root reading the latch when it is
  // put on the stage.
  EXPECT_TRUE(game->pipelineStarted());
  EXPECT_EQ(login.count, 1);
  EXPECT_EQ(game->numChildren(), 1) << "the layer stack";
}

TEST(EntryStart, TheRunningClientStartsWithoutTestHelp) {
  InstantPipeline pipeline;
  engine::TestDriver driver;
  LoginRequests login;
  // Neither a fake device nor an opening signal from the test is used; the opening has to end by
  // itself within 200 frames.
  auto entry = vollun::create(driver.app());  // the engine's device services
  driver.overlay()->addChild(entry);
  ASSERT_TRUE(driver.runUntil([&] { return login.count == 1; }, 200));
  EXPECT_TRUE(entry->formerManager()->openingEnded());
  // The real device services are asked here, so 2 means that their maker text does not contain
  // "iOS".
  EXPECT_EQ(GameConfig::getInstance().system, 2);
}

}  // namespace
}  // namespace dorvane
