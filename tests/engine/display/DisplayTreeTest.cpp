/*
 * Exercises the display tree without taking a picture: child order and parenting, stage events,
 * coordinate conversion and hit testing, then atlas parsing, movie clip playback and tweens. Time
 * passes only through explicit advanceTime calls, so each expected frame or position can be worked
 * out from the steps given. Objects are held in shared pointers by the tests, which lets them
 * check an object after it has left its parent or drop it on purpose.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureAtlas.h"

using namespace engine;

namespace {
// Gives the children's names in container order, so one comparison checks both membership and
// order.
std::vector<std::string> names(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (auto& k : c.children()) out.push_back(k->name());
  return out;
}
std::shared_ptr<Quad> named(const char* n) {
  auto q = Quad::create(10, 10);
  q->setName(n);
  return q;
}
}  // namespace

TEST(DisplayTree, ChildrenAreAddedRemovedReorderedAndSorted) {
  auto s = Sprite::create();
  auto a = named("a"), b = named("b"), c = named("c");
  s->addChild(a);
  s->addChild(c);
  s->addChildAt(b, 1);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"a", "b", "c"}));
  s->swapChildren(a.get(), c.get());
  EXPECT_EQ(names(*s), (std::vector<std::string>{"c", "b", "a"}));
  // The index is the place after the move: c goes from 0 to 2, and b and a each shift down by one.
  s->setChildIndex(c.get(), 2);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"b", "a", "c"}));
  s->sortChildren([](const DisplayObject& x, const DisplayObject& y) { return x.name() < y.name(); });
  EXPECT_EQ(names(*s), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(s->getChildByName("b"), b);
  EXPECT_EQ(s->getChildIndex(c.get()), 2);
  s->removeChildByName("b");
  EXPECT_EQ(names(*s), (std::vector<std::string>{"a", "c"}));
  // Removal clears the parent link; the object itself lives on because the test still holds it.
  EXPECT_EQ(b->parent(), nullptr);

  // Adding to another parent moves it.
  auto other = Sprite::create();
  other->addChild(a);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"c"}));
  EXPECT_EQ(a->parent(), other.get());
  // A container cannot be put inside itself.
  other->addChild(s);
  s->addChild(other);
  EXPECT_EQ(other->parent(), nullptr);
}

TEST(DisplayTree, AddedAndStageEventsReachTheWholeSubtree) {
  auto stage = Stage::create(100, 100);
  auto box = Sprite::create();
  auto leaf = named("leaf");
  // The leaf joins the box before the box is on a stage, so the stage events below can only come
  // from the box's own move.
  box->addChild(leaf);
  int added = 0, onStage = 0, offStage = 0;
  auto c1 = leaf->addEventListener(Event::ADDED, [&](Event&) { added++; });
  auto c2 = leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { onStage++; });
  auto c3 = leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { offStage++; });
  stage->addChild(box);
  EXPECT_EQ(onStage, 1);
  EXPECT_EQ(added, 0);  // "added" is the child's own event, it bubbles up, not down
  EXPECT_TRUE(leaf->isOnStage());
  box->removeFromParent();
  EXPECT_EQ(offStage, 1);
  EXPECT_FALSE(leaf->isOnStage());
}

TEST(DisplayTree, BoundsAndSpaceConversionFollowPositionScaleRotationAndPivot) {
  auto stage = Stage::create(800, 800);
  auto outer = Sprite::create();
  outer->setPosition(100, 50);
  outer->setScale(2);
  stage->addChild(outer);
  auto q = Quad::create(10, 20);
  q->setPivotX(5);
  q->setPivotY(10);
  q->setPosition(20, 20);
  q->setRotation(std::numbers::pi_v<float> / 2);
  outer->addChild(q);

  // In outer's space, so outer's position and scale play no part. About the pivot the quad spans
  // -5..5 by -10..10; a quarter turn makes that -10..10 by -5..5, and adding (20, 20) gives x
  // 10..30 and y 15..25.
  Rectangle inOuter = q->getBounds(outer.get());
  EXPECT_NEAR(inOuter.x, 10, 1e-4);
  EXPECT_NEAR(inOuter.y, 15, 1e-4);
  EXPECT_NEAR(inOuter.width, 20, 1e-4);
  EXPECT_NEAR(inOuter.height, 10, 1e-4);

  // Outer's scale applies before its offset: 100 + 2 * 20 = 140 and 50 + 2 * 20 = 90.
  Point g = q->localToGlobal({5, 10});  // the pivot lands on its position
  EXPECT_NEAR(g.x, 140, 1e-4);
  EXPECT_NEAR(g.y, 90, 1e-4);
  Point back = q->globalToLocal(g);
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 10, 1e-4);
  // The width includes outer's own scale: 20 units of content times 2.
  EXPECT_NEAR(outer->width(), 40, 1e-4);

  DisplayObject* hit = stage->hitTest({140, 90});
  EXPECT_EQ(hit, q.get());
  // The quad covers x 120..160 and y 80..100 on the stage. A point that hits no child but lies
  // within the 800 x 800 stage yields the stage itself, not null.
  EXPECT_EQ(stage->hitTest({700, 700}), stage.get());
}

TEST(TextureAtlas, ReadsRegionsFramesAndNamePrefixesInNameOrder) {
  auto tex = Texture::fromPixels(128, 64, nullptr);
  // The run_ entries are out of order on purpose, so that sorted results cannot come from the
  // order in the file.
  TextureAtlas atlas(tex, R"(<TextureAtlas imagePath="x.png">
      <SubTexture name="run_0002" x="32" y="0" width="16" height="16"/>
      <SubTexture name="run_0000" x="0" y="0" width="16" height="16"/>
      <SubTexture name="run_0001" x="16" y="0" width="16" height="16"/>
      <SubTexture name="icon" x="64" y="0" width="20" height="30" frameX="-2" frameY="-3" frameWidth="24" frameHeight="36"/>
    </TextureAtlas>)");
  ASSERT_TRUE(atlas.ok());
  EXPECT_EQ(atlas.getNames("run_"), (std::vector<std::string>{"run_0000", "run_0001", "run_0002"}));
  auto frames = atlas.getTextures("run_");
  ASSERT_EQ(frames.size(), 3u);
  // Index 1 is run_0001 at x = 16, which stands last of the three in the XML.
  EXPECT_FLOAT_EQ(frames[1]->region().x, 16);
  auto icon = atlas.getTexture("icon");
  ASSERT_TRUE(icon);
  // A trimmed region reports the size of its frame, 24 x 36, not the 20 x 30 stored in the atlas.
  EXPECT_FLOAT_EQ(icon->width(), 24);
  EXPECT_FLOAT_EQ(icon->height(), 36);
  EXPECT_EQ(atlas.getTexture("missing"), nullptr);

  // XML that breaks off leaves an atlas with no regions and ok() false, so callers have to ask
  // ok().
  TextureAtlas bad(tex, "<TextureAtlas><SubTexture name=");
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.size(), 0u);
}

TEST(MovieClip, StepsFramesAtItsRateAndCompletesOnceWithoutLoop) {
  std::vector<std::shared_ptr<Texture>> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(Texture::fromPixels(4, 4, nullptr));
  auto clip = MovieClip::create(frames, 4);  // a quarter second per frame
  clip->setLoop(false);
  int completes = 0;
  auto c = clip->addEventListener(Event::COMPLETE, [&](Event&) { completes++; });
  std::vector<int> shown;
  for (int i = 0; i < 8; ++i) {
    // 0.25 is exact in binary, so repeated steps land on the frame boundaries without rounding
    // drift.
    clip->advanceTime(0.25);
    shown.push_back(clip->currentFrame());
  }
  // The clip starts on frame 0, so the first step already shows 1. Once at the last frame, 3, it
  // stays there however much more time passes.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(clip->isComplete());

  clip->stop();
  clip->setLoop(true);
  clip->play();
  // Eight steps are two full turns of four frames, so the clip ends where it began. Ending on 0
  // therefore also shows that stopping and playing again started from frame 0, not 3. The two
  // turns add 2 to the 1 completion counted before.
  for (int i = 0; i < 8; ++i) clip->advanceTime(0.25);
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_EQ(completes, 3);  // once per turn when looping
}

TEST(MovieClip, ShowsTheTextureOfItsFrameAsFramesAreAddedAndAfterATextureOfItsOwn) {
  std::vector<std::shared_ptr<Texture>> frames;
  for (int i = 0; i < 2; ++i) frames.push_back(Texture::fromPixels(4, 4, nullptr));
  auto clip = MovieClip::create(frames, 4);
  EXPECT_EQ(clip->texture(), frames[0]);
  clip->advanceTime(0.25);
  EXPECT_EQ(clip->texture(), frames[1]);
  // Enough frames for the list to move more than once while the clip shows one of them.
  for (int i = 0; i < 40; ++i) {
    frames.push_back(Texture::fromPixels(4 + i % 3, 4, nullptr));
    clip->addFrame(frames.back());
    // Adding frames must not disturb the texture on show, even if the clip's storage for its
    // frames is reallocated.
    ASSERT_EQ(clip->texture(), frames[1]) << i;
  }
  clip->setCurrentFrame(30);
  EXPECT_EQ(clip->texture(), frames[30]);
  auto own = Texture::fromPixels(8, 8, nullptr);
  clip->setTexture(own);
  EXPECT_EQ(clip->texture(), own);
  // One frame's time moves the clip from 30 to 31, and that change of frame replaces the texture
  // set by hand.
  clip->advanceTime(0.25);
  EXPECT_EQ(clip->texture(), frames[31]) << "the next frame shows again";
}

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayTweens.h"

TEST(DisplayTweens, MoveADisplayObjectAndLetGoOfItWhenItIsGone) {
  Juggler juggler;
  auto q = Quad::create(10, 10);
  juggler.tween(q.get(), 1.0, {tweens::to(tweens::x(q), 100), tweens::to(tweens::alpha(q), 0)});
  // 30 steps of 1/60 are half of the one-second tween: x is halfway from 0 to 100 and alpha
  // halfway from 1 to 0.
  for (int i = 0; i < 30; ++i) juggler.advanceTime(1.0 / 60);
  EXPECT_NEAR(q->x(), 50, 1e-3);
  EXPECT_NEAR(q->alpha(), 0.5, 1e-3);
  q.reset();  // the tween holds it weakly
  // These steps run past the tween's end at one second, 70/60 in all. There is nothing left to
  // compare: the check is that advancing does not touch the destroyed quad.
  for (int i = 0; i < 40; ++i) juggler.advanceTime(1.0 / 60);
}
