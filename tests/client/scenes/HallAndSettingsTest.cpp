// The main hall and the settings scene: one chat window however often it is asked for, the
// effect taken off the animation clock when the hall closes, full views against overlays, and a
// second overlay replacing the first with its dimming quad.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/EmptyScreenHost.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/setting/SettingSceneManager.h"
#include "engine/anim/Juggler.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

// Drives the hall and the settings managers through their static signals and reads the outcome
// from the scene objects. open() puts a scene into the scene layer, a dispatch reaches it while it
// listens, and delPanel() has to end that listening. The signals, the particle texture proxy and
// the juggler outlive a single test, so the fixture empties both signals before and after the body
// and drops the texture list at the end.
const char* const kEmitter = R"(<particleEmitterConfig>
  <maxParticles value="20"/><particleLifeSpan value="1.0"/><duration value="-1"/>
  <startParticleSize value="4"/><finishParticleSize value="4"/>
</particleEmitterConfig>)";

class HallAndSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.stage()->addChild(stack.app);
    GameSignals::mainViewSignal.removeAll();
    GameSignals::settingViewSignal.removeAll();
  }
  void TearDown() override {
    // The proxy was given the address of a store local to the test body, which is already
    // destroyed when TearDown runs, so the pointer must not stay behind.
    ParticleTextureProxy::getInstance().setTextureList(nullptr);
    GameSignals::mainViewSignal.removeAll();
    GameSignals::settingViewSignal.removeAll();
  }
  // The scene gets an empty host and no payload. Adding it to the layer is what starts it, so a
  // test that needs the proxy filled must do that before calling open().
  template <typename T>
  std::shared_ptr<T> open() {
    auto scene = std::make_shared<T>("scene", std::weak_ptr<BaseMediator>{});
    stack.app->sceneView->addChild(scene);
    return scene;
  }

  // Members are destroyed in reverse order, so the layer stack goes before the driver whose stage
  // holds it.
  engine::TestDriver driver;
  testing::LayerStack stack;
};

TEST_F(HallAndSettings, ChatViewTwiceGivesOneWindowOnTopOpenedTwice) {
  auto hall = open<MainSceneManager>();
  GameSignals::mainViewSignal.dispatch(Payload::named("chat_view"));
  auto window = hall->chatView();
  ASSERT_TRUE(window);
  // The extra sprite covers the chat window. Without it the window would already be the last
  // child, and the index check could not tell whether the second request raised it.
  auto other = std::make_shared<engine::Sprite>();
  hall->addChild(other);
  GameSignals::mainViewSignal.dispatch(Payload::named("chat_view").with("panel", 3));
  EXPECT_EQ(hall->chatView(), window);
  EXPECT_EQ(hall->getChildIndex(window.get()), hall->numChildren() - 1) << "brought to the top";
  EXPECT_EQ(hall->chatOpens(), 2);
  EXPECT_EQ(std::count(hall->textureGroup()->begin(), hall->textureGroup()->end(), "chatUi"), 1);
  int windows = 0;
  for (const auto& c : hall->children())
    if (std::dynamic_pointer_cast<ChatPopuoView>(c)) ++windows;
  EXPECT_EQ(windows, 1);

  // The local window pointer keeps the panel alive past the close, so its missing parent can still
  // be read.
  hall->delPanel();
  EXPECT_FALSE(hall->chatView());
  EXPECT_FALSE(window->parent()) << "the hall's close takes the panel down";
  EXPECT_EQ(GameSignals::mainViewSignal.numListeners(), 0u);
}

TEST_F(HallAndSettings, TheHallsEffectRunsOnTheAnimationClockUntilTheHallCloses) {
  // The store has to be filled and handed to the proxy before the hall opens, because the effect
  // is expected as soon as open() returns.
  BasisAssetsManager store;
  store.addMTexture("zhuyfeiwu", kEmitter, testing::pngBytes(4, 4));
  ParticleTextureProxy::getInstance().setTextureList(&store);
  auto hall = open<MainSceneManager>();
  ASSERT_TRUE(hall->effect());
  EXPECT_FLOAT_EQ(hall->effect()->y(), 300);
  EXPECT_FALSE(hall->effect()->touchable());
  EXPECT_TRUE(hall->effect()->isEmitting());
  auto clock = hall->effectClock();
  ASSERT_TRUE(clock);
  EXPECT_TRUE(engine::Juggler::getInstance().contains(clock));
  // Half a second is half of the configured particle life span of 1.0. Only the juggler is
  // advanced, so particles can appear only if the effect's clock is really registered there.
  engine::Juggler::getInstance().advanceTime(0.5);
  EXPECT_GT(hall->effect()->numParticles(), 0) << "the clock drives it";

  hall->delPanel();
  EXPECT_FALSE(engine::Juggler::getInstance().contains(clock)) << "off the clock when the hall closes";
  EXPECT_FALSE(hall->effect()->isEmitting());
}

TEST_F(HallAndSettings, AHallWithoutItsEffectStillOpens) {
  auto hall = open<MainSceneManager>();
  EXPECT_FALSE(hall->effect());
  EXPECT_GE(hall->numChildren(), 4) << "effect layer, player bar and both menus";
  hall->delPanel();
}

TEST_F(HallAndSettings, SettingsSwitchesFullViewsAndReplacesOverlays) {
  auto settings = open<SettingSceneManager>();
  EXPECT_EQ(settings->viewClass(), "SystemSetListPopuoView") << "the list is asked for when the scene is added";

  GameSignals::settingViewSignal.dispatch(Payload::named("change_head_scenes_view"));
  EXPECT_EQ(settings->overlayClass(), "HeadListPopuoView");
  // Held so that the first overlay's close count can be read after the second has taken its place.
  auto head = settings->showView();
  EXPECT_EQ(settings->dimCount(), 1);
  EXPECT_EQ(settings->viewClass(), "SystemSetListPopuoView") << "an overlay leaves the view under it";

  GameSignals::settingViewSignal.dispatch(Payload::named("help_context_scenes_view").with("help", {{"id", 4}}));
  EXPECT_EQ(settings->overlayClass(), "HelpContentlPopuoView");
  EXPECT_EQ(settings->dimCount(), 1) << "the dimming quad is replaced, not stacked";
  EXPECT_EQ(std::dynamic_pointer_cast<EmptyScreenHost>(head)->delPanelCount(), 1);
  ASSERT_TRUE(settings->showView()->getData);
  // The fallback of 0 is what a lost id would give, so 4 shows that the nested help object arrived
  // whole.
  EXPECT_EQ(settings->showView()->getData->value("help").value("id", 0), 4);

  // The rows run in this order on one scene. The third and fourth names expect HelpListPopuoView,
  // which the second row has already put there, and the first row also has to clear the help
  // overlay opened above.
  const std::vector<std::pair<const char*, const char*>> full = {
      {"armed_equip_scenes_view", "ArmedEquipListPopuoView"},
      {"help_scenes_view", "HelpListPopuoView"},
      {"get_mail_list_data", "HelpListPopuoView"},
      {"unknown_name", "HelpListPopuoView"},
      {"setting_scenes_in_view", "SystemSetListPopuoView"},
  };
  for (const auto& [name, cls] : full) {
    GameSignals::settingViewSignal.dispatch(Payload::named(name));
    EXPECT_EQ(settings->viewClass(), cls) << name;
    EXPECT_FALSE(settings->showView()) << name;
    EXPECT_EQ(settings->dimCount(), 0) << name;
  }
  // Seven requests follow the opening, but a texture name is entered once, in the order of first
  // use, overlays included.
  EXPECT_EQ(*settings->textureGroup(), (std::vector<std::string>{"setBgUi", "setListUi", "setHelpUi", "handbookUi"}));
  settings->delPanel();
  EXPECT_EQ(GameSignals::settingViewSignal.numListeners(), 0u);
}

}  // namespace
}  // namespace dorvane
