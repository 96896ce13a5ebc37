// The battle effect clip: held or started when shown, its marked frames, its single end, and the
// skip to the result that drops it with its listener on the battle signal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/event/BasicEvent.h"
#include "application/event/GameSignals.h"
#include "application/model/MCTextureProxy.h"
#include "application/view/fight/PVE/effect/FrameActionEffect.h"
#include "engine/anim/Juggler.h"
#include "engine/display/TextureAtlas.h"
#include "engine/display/Stage.h"
#include "engine/event/Event.h"

namespace dorvane {
namespace {

using Mark = ActionEffectObject::FrameMark;

// Drives the clip without a battle scene: a small atlas, a bare stage, and a clock moved by hand
// through frames.
class FrameEffectClip : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& store = GameConfig::getInstance().assetManager();
    std::string atlasXml = R"(<TextureAtlas imagePath="attacksTestClips.png">)";
    // Names hit0000 to hit0005, each 10 wide and placed side by side, which fills the 60 by 12
    // texture exactly. The row's textureId is the prefix that finds them.
    for (int i = 0; i < 6; ++i) {
      atlasXml += "<SubTexture name=\"hit000" + std::to_string(i) + "\" x=\"" + std::to_string(i * 10) +
                  "\" y=\"0\" width=\"10\" height=\"12\"/>";
    }
    atlasXml += "</TextureAtlas>";
    store.addTextureAtlas("attacksTestClips",
                          std::make_shared<engine::TextureAtlas>(engine::Texture::fromPixels(60, 12, nullptr), atlasXml));
    // The clips take their textures through this proxy, so it must point at the store that has
    // just received the atlas.
    MCTextureProxy::getInstance().setTextureList(&store);
  }
  // The store is shared by the whole process, so the atlas is taken out again and cannot reach
  // other tests.
  void TearDown() override { GameConfig::getInstance().assetManager().removeTextureAtlas("attacksTestClips"); }

  // Six frames at 30 a second, marked on frame 2.
  static std::shared_ptr<ActionEffectObject> row(bool loop = false, const std::string& prefix = "hit") {
    auto r = std::make_shared<ActionEffectObject>();
    r->effectType = 1;
    r->textures = "attacksTestClips";
    r->textureId = prefix;
    r->fps = 30;
    r->isLoop = loop;
    r->scale = 2;
    r->frameArray = std::vector<Mark>{{2, 1, "out"}};
    return r;
  }

  struct Seen {
    int starts = 0, ends = 0;
    std::vector<Mark> marks;
  };
  // The handlers hold a reference to seen, so declare the Seen before the returned connections, as
  // the tests do; it is then destroyed after them. Keep the returned vector for as long as events
  // should be counted.
  static std::vector<engine::Connection> watch(FrameActionEffect& e, Seen& seen) {
    std::vector<engine::Connection> c;
    c.push_back(e.addEventListener(FrameActionEffect::ACTION_START, [&seen](engine::Event&) { ++seen.starts; }));
    c.push_back(e.addEventListener(FrameActionEffect::ACTION_END, [&seen](engine::Event&) { ++seen.ends; }));
    c.push_back(e.addEventListener(FrameActionEffect::ACTION_ENTER_FRAME, [&seen](engine::Event& ev) {
      const auto* basic = dynamic_cast<BasicEvent*>(&ev);
      // ASSERT leaves only this handler, not the test, and keeps the null pointer from being used
      // on the next line.
      ASSERT_TRUE(basic);
      // any_cast by value throws if the event carries something other than a Mark.
      seen.marks.push_back(std::any_cast<Mark>(basic->EventObj));
    }));
    return c;
  }

  // One display frame: the frame event over the stage, then the clips advance.
  void frames(int n) {
    // A display frame is 1/60 s, so each image of a 30 a second clip lasts two of them, and the
    // six images last 12. The event goes out before the clock moves, so listeners see the image
    // set by the previous step.
    for (int i = 0; i < n; ++i) {
      engine::Event enter(engine::Event::ENTER_FRAME);
      stage->broadcastEvent(enter);
      engine::Juggler::getInstance().advanceTime(1.0 / 60);
    }
  }

  std::shared_ptr<engine::Stage> stage = engine::Stage::create(640, 960);
};

TEST_F(FrameEffectClip, AHeldClipWaitsForPlayThenReportsItsMarkedFrameAndEndsOnce) {
  auto clip = FrameActionEffect::create(row(), true);
  Seen seen;
  // Connected before the clip goes on the stage, because being shown is what raises the start.
  auto conns = watch(*clip, seen);
  ASSERT_TRUE(clip->hasClip());
  EXPECT_FLOAT_EQ(clip->effectMC->scaleX(), 2);

  stage->addChild(clip);
  EXPECT_EQ(seen.starts, 1) << "shown";
  // 30 display frames are more than twice the 12 the clip needs, so a clip that was not held would
  // have ended by now.
  frames(30);
  EXPECT_EQ(clip->effectMC->currentFrame(), 0) << "held until played";
  EXPECT_EQ(seen.ends, 0);

  clip->play();
  // Five times the length of the clip, enough for a second end to show if the clip began again.
  frames(60);
  EXPECT_EQ(seen.ends, 1) << "six frames at 30 a second, once";
  ASSERT_FALSE(seen.marks.empty());
  // Frame 2 stays up for two display frames and the mark is raised on each, so a listener must be
  // ready to get the same mark more than once.
  EXPECT_GE(seen.marks.size(), 2u) << "reported on every display frame that shows frame 2";
  for (const auto& m : seen.marks) EXPECT_EQ(m, (Mark{2, 1, "out"}));
}

TEST_F(FrameEffectClip, AClipThatIsNotHeldPlaysWhenShownAndALoopNeverEnds) {
  auto once = FrameActionEffect::create(row(), false);
  auto looping = FrameActionEffect::create(row(true), false);
  Seen seenOnce, seenLoop;
  auto c1 = watch(*once, seenOnce);
  auto c2 = watch(*looping, seenLoop);
  frames(30);
  EXPECT_EQ(seenOnce.ends, 0) << "off the stage nothing plays";
  stage->addChild(once);
  stage->addChild(looping);
  // 120 display frames are ten rounds of the 12 frame clip: the single one ends in the first, the
  // loop passes its last image again and again without an end.
  frames(120);
  EXPECT_EQ(seenOnce.ends, 1);
  EXPECT_EQ(seenLoop.ends, 0);
  EXPECT_TRUE(looping->effectMC->isPlaying());
}

TEST_F(FrameEffectClip, SkippingToTheResultDropsTheClipAndNothingMoreIsRaised) {
  auto clip = FrameActionEffect::create(row(), false);
  Seen seen;
  auto conns = watch(*clip, seen);
  stage->addChild(clip);
  // Two of the clip's 12 display frames, so the skip finds it still playing.
  frames(2);
  GameSignals::fightPVESignal.dispatch(Payload::named("pve_fight_other_button"));
  EXPECT_TRUE(clip->hasClip()) << "only the skip drops it";
  // Taken just before the skip, so the comparison below covers what comes after it. Frame 2 would
  // have been reached in the 120 frames that follow.
  const auto marksBefore = seen.marks.size();
  GameSignals::fightPVESignal.dispatch(Payload::named("pve_btn_pass_fight"));
  EXPECT_FALSE(clip->hasClip());
  EXPECT_EQ(clip->numChildren(), 0);
  EXPECT_EQ(clip->parent(), stage.get()) << "the empty container stays for its owner";
  frames(120);
  EXPECT_EQ(seen.ends, 0);
  EXPECT_EQ(seen.marks.size(), marksBefore);

  // The listener on the battle signal goes with the clip.
  stage->removeChild(clip);
  conns.clear();
  // The stage has already let go of the clip, so dropping the test's pointer is meant to destroy
  // it. That has to happen before the last dispatch.
  clip.reset();
  // There is nothing to compare: the check is that the signal can be raised with the clip gone and
  // no handler runs on the destroyed object.
  GameSignals::fightPVESignal.dispatch(Payload::named("pve_btn_pass_fight"));
}

TEST_F(FrameEffectClip, ARowWithoutFramesMakesNoClipAndRaisesNothing) {
  // Two ways to have no pictures: a row whose prefix matches no texture, and no row at all.
  for (const auto& r : {row(false, "noSuchClip"), std::shared_ptr<ActionEffectObject>()}) {
    auto clip = FrameActionEffect::create(r, false);
    Seen seen;
    auto conns = watch(*clip, seen);
    EXPECT_FALSE(clip->hasClip());
    // Showing a clip normally raises its start, so the empty one is put on the stage to prove that
    // it stays silent even then.
    stage->addChild(clip);
    frames(60);
    EXPECT_EQ(seen.starts, 0);
    EXPECT_EQ(seen.ends, 0);
    stage->removeChild(clip);
  }
}

}  // namespace
}  // namespace dorvane
