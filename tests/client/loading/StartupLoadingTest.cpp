// The start of the client against the local test server, in-process: the opening, the version
// check and table stage, then the start-up asset queue under the loading bar up to 100 %, every
// table with its owner, and the loaded assets with the UI kit and the texture holders.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game.h"
#include "application/GameConfig.h"
#include "application/controller/resources/AssetsController.h"
#include "application/event/GameSignals.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/CardProxy.h"
#include "application/view/ui/components/loading/LoadingPopuoView.h"
#include "system/utils/tcontrol/NineSliceBgMediator.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// One pixel of a png file as 0xRRGGBB.
std::uint32_t pixelAt(const fs::path& png, int x, int y) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return 0xFFFFFFFF;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return 0xFFFFFFFF;
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  const std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  SDL_FreeSurface(s);
  return rgb;
}

class StartupLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    testing::prepareLiveStartup(world);
  }

  testing::StartupWorld world;
};

TEST_F(StartupLoading, TheLoadingBarRunsToFullAndEveryTableAndAssetReachesItsOwner) {
  int loginRequests = 0;
  std::string textAtLogin;
  bool barShownAtLogin = false;
  std::shared_ptr<vollun> entry;
  std::shared_ptr<LoadingPopuoView> bar;
  // The login scene loads in the frame it is asked for and then takes the bar down, so the bar
  // is read when the request goes out.
  auto login = GameSignals::scenesViewSignal.add([&](const Payload& p) {
    if (p.name() != "scenes_login_view") return;
    ++loginRequests;
    textAtLogin = bar->text();
    barShownAtLogin = bar->parent() == entry.get();
  });
  entry = testing::startLiveClient(world);
  bar = entry->loadingView();
  ASSERT_TRUE(bar);

  // Half way through the start-up queue, the bar shows what it has loaded.
  auto midQueue = [&] {
    const std::string t = bar->text();
    if (t.rfind("Loading...", 0) != 0) return false;
    const int percent = std::atoi(t.c_str() + std::string("Loading...").size());
    return percent >= 30 && percent < 90;
  };
  ASSERT_TRUE(world.driver.runUntil(midQueue, 3000, 30)) << bar->text();
  const fs::path shot = dorvane::testing::tempShot("dorvane-loading-bar.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  // The fill shows under the window at the left and not yet at the right end.
  const auto frame = bar->contentUi();
  const float k = frame->scaleX();
  const int y = static_cast<int>(frame->y() + 30 * k);
  const std::uint32_t revealed = pixelAt(shot, static_cast<int>(frame->x() + 30 * k), y);
  const std::uint32_t hidden = pixelAt(shot, static_cast<int>(frame->x() + 535 * k), y);
  EXPECT_NE(revealed, hidden) << "the bar is drawn, partly filled";
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);

  ASSERT_TRUE(world.driver.runUntil([&] { return loginRequests > 0; }, 3000, 30)) << bar->text();
  EXPECT_EQ(textAtLogin, "Loading...100%") << "full when the login scene is asked for";
  EXPECT_TRUE(barShownAtLogin);
  EXPECT_TRUE(world.driver.runUntil([&] { return bar->parent() == nullptr; }, 600, 30))
      << "and taken down once the login scene has loaded";
  EXPECT_TRUE(AssetsController::getInstance().handedOut());

  // Every shipped table reached its owner.
  GameConfig& c = GameConfig::getInstance();
  ASSERT_TRUE(c.getErrorObj(990));
  EXPECT_TRUE(CardProxy::getInstance().hasTable());
  EXPECT_TRUE(c.getFightFinishConfig(0));
  // The loaded assets reached the kit and the holders.
  EXPECT_TRUE(UIMediator::getInstance().instanceUIAs<TPanel>("number_panel"));
  EXPECT_EQ(NumberWordMediator::getInstance().getNumberSprite(305, "numberA", 20)->numChildren(), 3);
  EXPECT_TRUE(NineSliceBgMediator::getInstance().getNineSliceTexture("common_slice"));
  auto common = UIMediator::getInstance().instanceUIAs<TPanel>("commonBg_panel");
  ASSERT_TRUE(common);
  EXPECT_TRUE(common->sonDisplay("common_slice")) << "a nine-piece background from the start-up atlas";
  EXPECT_TRUE(BgTextureProxy::getInstance().getBgTexture("gameBg"));
  EXPECT_TRUE(entry->game()->background()) << "the game background behind everything";
}

}  // namespace
}  // namespace dorvane
