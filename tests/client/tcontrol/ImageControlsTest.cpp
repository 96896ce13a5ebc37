// The image controls: 9-slice and 3-slice frames, nine-piece panel backgrounds, frame clips,
// pulsing badges and masked views.

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/FrameCallbackList.h"
#include "system/utils/tcontrol/MaskedSprite.h"
#include "system/utils/tcontrol/TFrameClip.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScale3Image.h"
#include "system/utils/tcontrol/TScale9Image.h"
#include "system/utils/tcontrol/ZoomImage.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using testing::KitScope;
using testing::layoutOf;

// Every part here mixes values that should win with values that should lose. The first frame's
// child names another atlas, position and size than its panel, and only its region name counts.
// run_panel lists seven children, of which four are usable: "missing" is not in the atlas, one
// child is a text, and the first run2 has no file_name of its own, which the panel's file_name
// does not make up for.
const char* const kImages = R"(
<control type="panel" name="frame_Scale9Image" panel_type="Scale9Image" file_name="frameUi.fla" x="12" y="14" width="400" height="300">
  <control type="image" file_name="otherUi.fla" img_name="frame60" x="99" y="99" width="500" height="10"/>
</control>
<control type="panel" name="noimage_Scale9Image" panel_type="Scale9Image" file_name="frameUi.fla" x="12" y="14" width="400" height="300">
  <control type="text" name="t_txt"/>
</control>
<control type="panel" name="bar_Scale3Image" panel_type="Scale3Image" file_name="frameUi.fla" x="5" y="6" width="768" height="40">
  <control type="image" img_name="band90"/>
</control>
<control type="panel" name="run_panel" panel_type="movieClip" file_name="frameUi.fla" frame_rate="10" x="7" y="8" scalex="2" scaley="2">
  <control type="image" file_name="clipUi.fla" img_name="run0"/>
  <control type="image" file_name="clipUi.fla" img_name="missing"/>
  <control type="text" name="not_a_frame" file_name="clipUi.fla" img_name="run1"/>
  <control type="image" file_name="clipUi.fla" img_name="run1"/>
  <control type="image" img_name="run2"/>
  <control type="image" file_name="clipUi.fla" img_name="run2"/>
  <control type="image" file_name="clipUi.fla" img_name="run3"/>
</control>
<control type="panel" name="still_panel" panel_type="movieClip" frame_rate="0">
  <control type="image" file_name="clipUi.fla" img_name="run0"/>
</control>
<control type="panel" name="bg_panel" is_pslice="true" pslice_type="box" width="300" height="200"/>
)";

// Members are built in the order they are declared and before the constructor body, so the kit
// already points at the store when the body fills it with atlases. They are destroyed in reverse,
// so KitScope takes its pointers to the store out of the singletons while the store still exists.
// Keep kit declared after store.
class ImageControls : public ::testing::Test {
 protected:
  ImageControls() {
    addAtlas(store, "frameUi", {{"frame60", 60, 24}, {"band90", 90, 40}});
    addAtlas(store, "clipUi", {{"run0", 32, 32}, {"run1", 32, 32}, {"run2", 32, 32}, {"run3", 32, 32}});
    std::vector<testing::Region> pieces;
    // Piece 4, the centre, is 12 wide and the others 16, so the expected positions show which
    // piece's width sets the inset.
    for (int i = 0; i < 9; ++i) pieces.push_back({"box_slice" + std::to_string(i), i == 4 ? 12 : 16, 14});
    addAtlas(store, "nineSlice", pieces);
    // The atlas has to be in the store before it can be fetched here. KitScope neither sets nor
    // clears this singleton, so the fixture hands it the atlas of the current store for each test.
    NineSliceBgMediator::getInstance().setUiTextureList(store.getTextureAtlas("nineSlice"));
  }
  engine::TestDriver driver;
  BasisAssetsManager store;
  KitScope kit{store, layoutOf(kImages)};
  UIMediator& ui = UIMediator::getInstance();
};

// The grid comes from the region's width alone: frame60 is 60 by 24, and 60 / 3 = 20 serves as x,
// y, width and height.
TEST_F(ImageControls, NineSliceFramesUseASquareGridOfAThirdOfTheWidth) {
  auto frame = ui.instanceUIAs<TScale9Image>("frame_Scale9Image");
  ASSERT_TRUE(frame && frame->texture());
  EXPECT_EQ(frame->texture(), store.getxTexture("frame60", "frameUi")) << "the frame's atlas, not the child's";
  EXPECT_EQ(frame->gridRect(), (engine::Rectangle{20, 20, 20, 20})) << "whatever the height and the child's size";

  // Size and position are set before the stage on purpose. The layout's 12, 14 and 400 by 300 are
  // applied when the frame is added, so neither the 50 nor the 1, 1 survives.
  frame->setHeight(50);
  frame->setPosition(1, 1);
  driver.stage()->addChild(frame);
  EXPECT_FLOAT_EQ(frame->x(), 12);
  EXPECT_FLOAT_EQ(frame->y(), 14);
  EXPECT_FLOAT_EQ(frame->boxWidth(), 400);
  EXPECT_FLOAT_EQ(frame->boxHeight(), 300) << "the layout size replaces one set before";

  auto empty = ui.instanceUIAs<TScale9Image>("noimage_Scale9Image");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->texture());
  driver.stage()->addChild(empty);
  EXPECT_FLOAT_EQ(empty->x(), 0) << "without a picture it takes no layout position";
}

// The child gives no file_name, so band90 is looked up in the panel's own atlas. It is 90 wide,
// which puts both the first and the second region at 90 / 3 = 30.
TEST_F(ImageControls, ThreeSliceFramesCutThirdsUntilRelocated) {
  auto bar = ui.instanceUIAs<TScale3Image>("bar_Scale3Image");
  ASSERT_TRUE(bar && bar->texture());
  EXPECT_FLOAT_EQ(bar->firstRegion(), 30);
  EXPECT_FLOAT_EQ(bar->secondRegion(), 30);
  EXPECT_EQ(bar->direction(), engine::SliceDirection::Horizontal);
  // Relocating replaces both cuts and the direction in place, and the values are taken as given,
  // not worked out from the texture again.
  bar->location(75, 20, "vertical");
  EXPECT_FLOAT_EQ(bar->firstRegion(), 75);
  EXPECT_FLOAT_EQ(bar->secondRegion(), 20);
  EXPECT_EQ(bar->direction(), engine::SliceDirection::Vertical);
  EXPECT_EQ(bar->texture(), store.getxTexture("band90", "frameUi")) << "the same texture";
  driver.stage()->addChild(bar);
  EXPECT_FLOAT_EQ(bar->boxWidth(), 768);
  EXPECT_FLOAT_EQ(bar->x(), 5);
}

TEST_F(ImageControls, NinePieceBackgroundsFillThePanelAroundACentreOfNaturalWidth) {
  auto panel = ui.instanceUIAs<TPanel>("bg_panel");
  ASSERT_TRUE(panel);
  auto bg = panel->sonDisplayAs<engine::DisplayObjectContainer>("box_slice");
  ASSERT_TRUE(bg);
  ASSERT_EQ(bg->numChildren(), 9);
  // Drawing order: 0, 1, 2, 5, 8, 7, 6, 3, 4. The centre piece is 12 wide, so s = 12.
  struct Piece {
    // Index in the background's child list, which is the drawing order and not the slice number:
    // child 3, for example, shows slice 5.
    int child;
    float x, y, w, h;
  };
  // With s = 12 in a 300 by 200 panel, the right column starts at 300 - 12 = 288 and the bottom
  // row at 200 - 12 = 188. The stretched lengths are 300 - 24 = 276 and 200 - 24 = 176. Corners
  // keep their natural 16 by 14, so they overlap the edges, which begin at 12. That makes the
  // drawing order matter.
  const Piece pieces[] = {
      {0, 0, 0, 16, 14},        // top-left corner, natural size
      {1, 12, 0, 276, 14},      // top edge
      {2, 288, 0, 16, 14},      // top-right corner
      {3, 288, 12, 16, 176},    // right edge
      {4, 288, 188, 16, 14},    // bottom-right corner
      {5, 12, 188, 276, 14},    // bottom edge
      {6, 0, 188, 16, 14},      // bottom-left corner
      {7, 0, 12, 16, 176},      // left edge
      {8, 12, 12, 276, 176},    // centre, drawn last
  };
  for (const Piece& p : pieces) {
    auto piece = bg->getChildAt(p.child);
    EXPECT_FLOAT_EQ(piece->x(), p.x) << p.child;
    EXPECT_FLOAT_EQ(piece->y(), p.y) << p.child;
    EXPECT_FLOAT_EQ(piece->width(), p.w) << p.child;
    EXPECT_FLOAT_EQ(piece->height(), p.h) << p.child;
  }
  // The last child holds slice 4, so the centre is painted over the inner rims of the other
  // pieces.
  EXPECT_EQ(std::dynamic_pointer_cast<engine::Image>(bg->getChildAt(8))->texture(),
            store.getxTexture("box_slice4", "nineSlice"));

  NineSliceBgMediator& nine = NineSliceBgMediator::getInstance();
  EXPECT_TRUE(nine.getNineSliceTexture("box_slice"));
  EXPECT_FALSE(nine.getNineSliceTexture("other_slice"));
  EXPECT_EQ(nine.getInstancePanel(100, 80, "box_slice")->numChildren(), 9);
  // A prefix without its pieces still gives a container that can be used, only with no children,
  // so the result can be dereferenced here.
  EXPECT_EQ(nine.getInstancePanel(100, 80, "other_slice")->numChildren(), 0) << "empty with a piece missing";
  nine.setUiTextureList(nullptr);
  EXPECT_TRUE(nine.atlas()) << "no atlas given keeps the one held";
}

// The layout scale is checked on the inner clip, while the layout position is checked on the
// control that wraps it. The inner clip is playing and on the juggler as soon as it is built,
// before anything is on the stage.
TEST_F(ImageControls, FrameClipsSkipMissingFramesAndPlayOnTheClock) {
  auto clip = ui.instanceUIAs<TFrameClip>("run_panel");
  ASSERT_TRUE(clip && clip->clip());
  EXPECT_EQ(clip->numFrames(), 4u) << "missing regions, other kinds and frames without an atlas are skipped";
  EXPECT_FLOAT_EQ(clip->clip()->scaleX(), 2);
  EXPECT_TRUE(clip->clip()->isPlaying());
  EXPECT_EQ(clip->clip()->currentFrame(), 0);
  EXPECT_TRUE(engine::Juggler::getInstance().contains(clip->clip().get()));
  driver.stage()->addChild(clip);
  EXPECT_FLOAT_EQ(clip->x(), 7);
  // One clip frame lasts 60 / 10 = 6 driver frames. Seven frames get past the first change and
  // stay well short of the second at 12, so the index must be 1.
  driver.runFrames(7);  // 10 frames a second at 60 frames a second
  EXPECT_EQ(clip->clip()->currentFrame(), 1);

  clip->stop();
  EXPECT_FALSE(clip->clip()->isPlaying());
  clip->play();
  EXPECT_EQ(clip->clip()->currentFrame(), 1) << "play starts from the second frame";
  EXPECT_TRUE(clip->clip()->isPlaying());
  clip->playFrom(0);
  EXPECT_EQ(clip->clip()->currentFrame(), 0);
  // Indices count from 0, so 3 is the last of the four frames.
  clip->stopAt(3);
  EXPECT_EQ(clip->clip()->currentFrame(), 3);
  EXPECT_FALSE(clip->clip()->isPlaying());

  // This second reference keeps the inner clip alive through dispose, so its address is still
  // valid for the juggler lookup below.
  auto held = clip->clip();
  clip->dispose();
  EXPECT_FALSE(engine::Juggler::getInstance().contains(held.get())) << "off the clock";
  EXPECT_EQ(clip->numChildren(), 0);
  clip->play();  // no clip any more: nothing happens

  auto still = ui.instanceUIAs<TFrameClip>("still_panel");
  ASSERT_TRUE(still);
  EXPECT_FALSE(still->clip()) << "no positive frame rate: nothing shows";
  EXPECT_EQ(still->numChildren(), 0);
}

TEST(ZoomImages, PulseBetweenTheirBoundsAroundTheCentre) {
  engine::TestDriver driver;
  auto root = engine::Sprite::create();
  driver.stage()->addChild(root);
  // The list gets its frames through a sprite on the stage, so this has to come before the badge
  // is expected to pulse. The badge enters the list by itself when it is constructed.
  FrameCallbackList::getInstance().initState(root);
  auto badge = std::make_shared<ZoomImage>(engine::Texture::fromPixels(20, 10, nullptr));
  EXPECT_FLOAT_EQ(badge->pivotX(), 10);
  EXPECT_FLOAT_EQ(badge->pivotY(), 5);
  float top = 0;
  // Frames run one at a time so that the scale can be sampled after each; a single run of 60 would
  // show only the final value and miss the peak.
  for (int i = 0; i < 60; ++i) {
    driver.runFrames(1);
    top = std::max(top, badge->scaleX());
  }
  EXPECT_NEAR(top, 1.5f, 0.011f);
  EXPECT_LT(badge->scaleX(), top) << "turned back";
  EXPECT_LT(badge->step(), 0);

  badge->setRangeMax(1.2f);
  // The scale may be above the new bound when the range shrinks. These frames let it settle and
  // are not sampled, so the peak measured afterwards belongs to the new range only.
  for (int i = 0; i < 200; ++i) driver.runFrames(1);
  float peak = 0;
  for (int i = 0; i < 100; ++i) {
    driver.runFrames(1);
    peak = std::max(peak, badge->scaleX());
  }
  EXPECT_NEAR(peak, 1.2f, 0.011f);

  badge->dispose();
  EXPECT_FALSE(FrameCallbackList::getInstance().contains(badge.get()));
  auto gone = std::make_shared<ZoomImage>(engine::Texture::fromPixels(4, 4, nullptr));
  EXPECT_TRUE(FrameCallbackList::getInstance().contains(gone.get()));
  // The address is taken before the last reference goes and serves only as a key for the lookup.
  // Here the destructor has to do the removal, because dispose is not called.
  const void* key = gone.get();
  gone.reset();
  EXPECT_FALSE(FrameCallbackList::getInstance().contains(key)) << "a picture that goes leaves the frame list";
}

TEST(MaskedViews, TheContentShowsThroughAContainerWhereItStood) {
  engine::TestDriver driver;
  auto host = engine::Sprite::create();
  driver.stage()->addChild(host);
  auto content = engine::Quad::create(50, 50, 0xff0000);
  content->setPosition(40, 30);
  host->addChild(content);
  auto mask = engine::Quad::create(50, 50, 0xffffff);
  mask->setPosition(5, 5);
  host->addChild(mask);
  // This extra child stays in the host, so finding the container at the last index shows that it
  // was added above what was there.
  host->addChild(engine::Quad::create(1, 1));

  // The container takes over the content's 40, 30 and the content moves to 0, 0 inside it, so the
  // content keeps its place on screen. The mask's own 5, 5 is dropped, and it is hidden as a
  // picture while still serving as the mask. The last argument is what animated() reports.
  MaskedSprite masked(host, content, mask, true);
  ASSERT_TRUE(masked.maskContainer);
  EXPECT_EQ(host->getChildAt(host->numChildren() - 1), masked.maskContainer) << "topmost";
  EXPECT_FLOAT_EQ(masked.maskContainer->x(), 40);
  EXPECT_FLOAT_EQ(masked.maskContainer->y(), 30);
  EXPECT_EQ(content->parent(), masked.maskContainer.get());
  EXPECT_FLOAT_EQ(content->x(), 0);
  EXPECT_FLOAT_EQ(mask->x(), 0);
  EXPECT_FALSE(mask->visible());
  EXPECT_EQ(masked.maskContainer->mask(), mask);
  EXPECT_TRUE(masked.maskContainer->animated());
  driver.runFrames(2);
}

}  // namespace
}  // namespace dorvane
