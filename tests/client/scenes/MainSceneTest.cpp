// The main hall scene: one chat window however often it is asked for, and the effect taken off the
// animation clock when the hall closes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/RegisterClass.h"
#include "application/event/GameSignals.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/register/FeatureClasses.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "engine/anim/Juggler.h"
#include "tests/client/scenes/PlainSceneFixture.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

// Checks how the hall builds, reuses and releases its chat window and its particle effect. Opening
// the scene connects it to mainViewSignal, chat_view requests then reach it there, and delPanel()
// undoes both the connection and what the hall put up. The chat window is built by whatever
// factory the class registry holds, and the effect comes from the store set in the particle proxy,
// so both must be in place before they are asked for.
const char* const kEmitter = R"(<particleEmitterConfig>
  <maxParticles value="20"/><particleLifeSpan value="1.0"/><duration value="-1"/>
  <startParticleSize value="4"/><finishParticleSize value="4"/>
</particleEmitterConfig>)";

class MainScene : public testing::PlainSceneFixture {};

// Swaps the registered chat factory for one that records what it built, then compares that object
// with the window the hall shows. A plain BaseMediator is enough, so the hall does not depend on
// the concrete chat class.
TEST_F(MainScene, ARegisteredChatWindowIsWhatTheHallOpens) {
  BaseMediatorPtr built;
  RegisterClass::getInstance().add(
      "application.view.ui.components.chat", "ChatPopuoView",
      [&](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) {
        return built = std::make_shared<BaseMediator>(name, std::move(host), std::move(data));
      });
  auto hall = open<MainSceneManager>();
  GameSignals::mainViewSignal.dispatch(Payload::named("chat_view"));
  // The temporary factory refers to the local variable built, and the registry outlives this test.
  // The usual classes go back before the first ASSERT, since a failed ASSERT returns at once and
  // would leave that reference dangling.
  registerMailChatClasses(RegisterClass::getInstance());  // the chat's own panel again
  ASSERT_TRUE(built);
  EXPECT_EQ(hall->chatView(), built);
  EXPECT_EQ(built->parent(), hall.get());
  hall->delPanel();
}

TEST_F(MainScene, ChatViewTwiceGivesOneWindowOnTopOpenedTwice) {
  auto hall = open<MainSceneManager>();
  GameSignals::mainViewSignal.dispatch(Payload::named("chat_view"));
  auto window = hall->chatView();
  ASSERT_TRUE(window);
  // A sibling added on top pushes the window down, so the index check passes only if the second
  // request lifts it again.
  auto other = std::make_shared<engine::Sprite>();
  hall->addChild(other);
  GameSignals::mainViewSignal.dispatch(Payload::named("chat_view").with("panel", 3));
  EXPECT_EQ(hall->chatView(), window);
  EXPECT_EQ(hall->getChildIndex(window.get()), hall->numChildren() - 1) << "brought to the top";
  EXPECT_EQ(hall->chatOpens(), 2);
  EXPECT_EQ(std::count(hall->textureGroup()->begin(), hall->textureGroup()->end(), "chatUi"), 1);
  int windows = 0;
  // Counting the children catches a second window that was added without chatView() pointing to
  // it.
  for (const auto& c : hall->children())
    if (std::dynamic_pointer_cast<ChatPopuoView>(c)) ++windows;
  EXPECT_EQ(windows, 1);

  hall->delPanel();
  EXPECT_FALSE(hall->chatView());
  EXPECT_FALSE(window->parent()) << "the hall's close takes the panel down";
  EXPECT_EQ(GameSignals::mainViewSignal.numListeners(), 0u);
}

TEST_F(MainScene, TheHallsEffectRunsOnTheAnimationClockUntilTheHallCloses) {
  BasisAssetsManager store;
  // The emitter's texture is a small 4 by 4 image built in memory, so no asset file is needed.
  store.addMTexture("zhuyfeiwu", kEmitter, testing::pngBytes(4, 4));
  ParticleTextureProxy::getInstance().setTextureList(&store);
  auto hall = open<MainSceneManager>();
  ASSERT_TRUE(hall->effect());
  EXPECT_FLOAT_EQ(hall->effect()->y(), 300);
  EXPECT_FALSE(hall->effect()->touchable());
  EXPECT_TRUE(hall->effect()->isEmitting());
  // The clock is held here so that the juggler can still be asked about it after the hall has
  // closed.
  auto clock = hall->effectClock();
  ASSERT_TRUE(clock);
  EXPECT_TRUE(engine::Juggler::getInstance().contains(clock));
  engine::Juggler::getInstance().advanceTime(0.5);
  EXPECT_GT(hall->effect()->numParticles(), 0) << "the clock drives it";

  hall->delPanel();
  EXPECT_FALSE(engine::Juggler::getInstance().contains(clock)) << "off the clock when the hall closes";
  EXPECT_FALSE(hall->effect()->isEmitting());
}

TEST_F(MainScene, AHallWithoutItsEffectStillOpens) {
  // No texture list is set in this test, so the effect has no source and the hall must build the
  // rest without it.
  auto hall = open<MainSceneManager>();
  EXPECT_FALSE(hall->effect());
  EXPECT_GE(hall->numChildren(), 4) << "effect layer, player bar and both menus";
  hall->delPanel();
}

}  // namespace
}  // namespace dorvane
