// The hall's banner: its frame and strip, one message at a time scrolling one point per frame
// from behind its lead-in, messages in arrival order, and no per-frame work when idle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "application/view/ui/components/mian/ActivityManager.h"
#include "tests/client/hall/HallTestSupport.h"

namespace dorvane {
namespace {

// Drives the one shared banner frame by frame: texts go in through htmlText, the driver's frames
// move the label, and label, queue and scrolling show the outcome. SetUp shows the banner once and
// takes it off the root again, so the tests here run with it off the stage. The text being
// scrolled stays at the front of the queue until its label has passed or delText ends it, so the
// queue sizes checked here count it along with those that wait.
class Banner : public testing::HallFixture {
 protected:
  void SetUp() override {
    HallFixture::SetUp();
    root->addChild(ActivityManager::shared());  // shown once, so its frame picture is read
    root->removeChild(&banner);
  }
  ActivityManager& banner = ActivityManager::getInstance();
};

TEST_F(Banner, TheFrameIsCentredAndTheStripClippedInsideIt) {
  EXPECT_FLOAT_EQ(banner.frameWidth(), 700);
  EXPECT_FLOAT_EQ(banner.lenH(), 44);
  // On a stage 768 wide the frame's left edge lies at 384 - 350 = 34.
  EXPECT_FLOAT_EQ(banner.x(), 768.0f / 2 - 700.0f / 2);
  ASSERT_TRUE(banner.textLayer()->clipRect());
  const auto clip = *banner.textLayer()->clipRect();
  EXPECT_FLOAT_EQ(clip.x, 43);
  EXPECT_FLOAT_EQ(clip.y, 0);
  // The strip is inset by 43 on both sides, so it is 614 wide and ends at 657 of the frame's 700.
  EXPECT_FLOAT_EQ(clip.width, 700 - 86);
  EXPECT_FLOAT_EQ(clip.height, 44);
  // Four blanks for every 25 points of the frame.
  EXPECT_EQ(banner.leadIn(), std::string(4 * (700 / 25), ' '));
  EXPECT_FALSE(banner.label());
  EXPECT_FALSE(banner.scrolling());
}

TEST_F(Banner, MessagesScrollOneAtATimeInArrivalOrderAndThenNothingRuns) {
  banner.htmlText("first");
  banner.htmlText("<font color='#ff0000'>second</font>");
  ASSERT_TRUE(banner.label());
  // The lead-in is part of the label's own text, 4 * 28 = 112 blanks, so a label that starts at x
  // 0 shows the blanks before the words.
  EXPECT_EQ(banner.label()->text(), banner.leadIn() + "first");
  EXPECT_FLOAT_EQ(banner.label()->x(), 0);
  EXPECT_FLOAT_EQ(banner.label()->y(), 4);
  EXPECT_FALSE(banner.label()->touchable());
  EXPECT_TRUE(banner.scrolling());

  driver.runFrames(10);
  EXPECT_FLOAT_EQ(banner.label()->x(), -10) << "one point per frame";
  EXPECT_EQ(banner.queue().size(), 2u) << "the second waits";

  // Read now, because the wait below ends only once this label has been replaced. The width must
  // exceed the ten points already travelled, or the label could have passed before the wait
  // starts.
  const float width = banner.label()->width();
  ASSERT_GT(width, 10);
  // Kept to notice the change of label, and to see afterwards that the old one has lost its
  // parent.
  auto first = banner.label();
  // The label keeps moving until it has wholly left the strip's left edge, then the second starts.
  ASSERT_TRUE(driver.runUntil([&] { return banner.label() != first; }, static_cast<int>(width) + 20));
  ASSERT_EQ(banner.queue().size(), 1u);
  ASSERT_TRUE(banner.label());
  EXPECT_EQ(banner.label()->text(), banner.leadIn() + "<font color='#ff0000'>second</font>");
  EXPECT_FLOAT_EQ(banner.label()->x(), 0) << "again from behind its lead-in";
  EXPECT_EQ(first->parent(), nullptr) << "the passed label is gone";

  const float second = banner.label()->width();
  // At one point per frame a label needs about its own width in frames; the 20 extra leave room
  // for rounding and for the step that removes it.
  ASSERT_TRUE(driver.runUntil([&] { return banner.queue().empty(); }, static_cast<int>(second) + 20));
  EXPECT_FALSE(banner.label());
  EXPECT_FALSE(banner.scrolling()) << "an idle banner costs nothing per frame";
  EXPECT_EQ(banner.textLayer()->numChildren(), 0);
}

TEST_F(Banner, AMessageScrollsTheWholeWidthOfItsLabelAndNoMore) {
  banner.htmlText("x");
  const float width = banner.label()->width();
  // Rounded up because the label moves in whole points. For a width of 130.4 this is 131 moves,
  // which puts the right edge at -0.6. The label still exists then and goes on the following
  // frame.
  const int moves = static_cast<int>(std::ceil(width));
  driver.runFrames(moves);
  ASSERT_TRUE(banner.label());
  EXPECT_FLOAT_EQ(banner.label()->x(), -static_cast<float>(moves));
  driver.runFrames(1);  // now wholly past the left edge
  EXPECT_FALSE(banner.label());
  EXPECT_TRUE(banner.queue().empty());
}

TEST_F(Banner, MessagesScrollWhileTheBannerIsNotShown) {
  ASSERT_FALSE(banner.stage());
  banner.htmlText("unseen");
  driver.runFrames(5);
  EXPECT_FLOAT_EQ(banner.label()->x(), -5) << "the step does not depend on the banner being shown";
}

TEST_F(Banner, DelTextEndsTheMessageAndTheNextOneStarts) {
  banner.htmlText("a");
  banner.htmlText("b");
  driver.runFrames(3);
  // No frame runs between this call and the checks, so the next text has to start within delText
  // itself.
  banner.delText();
  ASSERT_TRUE(banner.label());
  EXPECT_EQ(banner.label()->text(), banner.leadIn() + "b");
  EXPECT_FLOAT_EQ(banner.label()->x(), 0);
  banner.delText();
  EXPECT_FALSE(banner.label());
  EXPECT_FALSE(banner.scrolling());
  banner.delText();  // nothing left: nothing happens
  EXPECT_TRUE(banner.queue().empty());
}

TEST_F(Banner, AFullQueueDropsTheOldestWaitingTextNotTheScrollingOne) {
  // The first text starts scrolling at once, so the three surplus ones push out m1, m2 and m3.
  // Were kMaxQueued 10, m0 to m12 would go in and m0 and m4 to m12 would remain.
  for (std::size_t i = 0; i < ActivityManager::kMaxQueued + 3; ++i) banner.htmlText("m" + std::to_string(i));
  EXPECT_EQ(banner.queue().size(), ActivityManager::kMaxQueued);
  EXPECT_EQ(banner.queue().front(), "m0");
  EXPECT_EQ(banner.queue()[1], "m4");
  EXPECT_EQ(banner.label()->text(), banner.leadIn() + "m0");
}

}  // namespace
}  // namespace dorvane
