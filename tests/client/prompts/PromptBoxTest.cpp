// The message boxes of the prompt layer: the mask, the kinds, the button sets, and callbacks that
// run only after their box has closed.

#include <gtest/gtest.h>

#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "system/utils/tcontrol/TCheck.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane {
namespace {

// Drives the prompt layer through the prompt signal and checks the box it shows. A request built
// here names a box kind, a button set and whether the mask is left out; dispatching it makes the
// layer replace the open box at once. Tests then look up the current box, press its buttons and
// check that callbacks find the layer already empty. Settings and layout are shared by the
// process, so a test that alters a setting puts it back.
std::shared_ptr<PromptObject> request(int uitype, const std::string& type, bool isBg = false) {
  auto r = std::make_shared<PromptObject>();
  r->uitype = uitype;
  r->type = type;
  r->content = "<b>text</b>";
  r->isBg = isBg;
  return r;
}

class Prompts : public ::testing::Test {
 protected:
  void SetUp() override { testing::loadShippedLayout(); }
  PromptManager& layer() { return *stack.app->promptView; }
  // Asks the layer anew each time, so after a second prompt it returns the new box. It is null
  // when no box is open.
  std::shared_ptr<PromptPopuoView> box() { return std::dynamic_pointer_cast<PromptPopuoView>(layer().promptView()); }
  // Fires the button's signal directly instead of tapping, so it also works during the pop-in,
  // while the panel takes no touches. A failed ASSERT leaves only this helper, not the test that
  // called it.
  void press(const std::string& name) {
    auto b = box();
    ASSERT_TRUE(b);
    auto btn = b->shownButton(name);
    ASSERT_TRUE(btn) << name;
    btn->triggeredSignal.dispatch();
  }
  testing::FileRoots roots;
  testing::LayerStack stack;
};

TEST_F(Prompts, KindOneShowsItsBoxOverAHalfBlackMask) {
  GameSignals::promptSignal.dispatch(request(1, "ok"));
  ASSERT_TRUE(box());
  ASSERT_TRUE(layer().mask());
  EXPECT_FLOAT_EQ(layer().mask()->alpha(), 0.5f);
  EXPECT_EQ(layer().numChildren(), 2);
  EXPECT_EQ(box()->panel()->name(), "silverinsufficient_panel");
  EXPECT_FALSE(box()->panel()->touchable()) << "no touches during the pop-in";
  // 0.3 seconds is enough for the pop-in to finish and hand the panel its touches.
  stack.advance(0.3);
  EXPECT_TRUE(box()->panel()->touchable());
}

TEST_F(Prompts, IsBgShowsNoMask) {
  GameSignals::promptSignal.dispatch(request(1, "ok", true));
  ASSERT_TRUE(box());
  EXPECT_FALSE(layer().mask());
  EXPECT_EQ(layer().numChildren(), 1);
}

TEST_F(Prompts, ASecondPromptClosesTheFirstWithoutItsCallbacks) {
  int calls = 0;
  auto first = request(1, "okno");
  first->okFun = [&] { ++calls; };
  first->noFun = [&] { ++calls; };
  GameSignals::promptSignal.dispatch(first);
  // Holding the first box keeps its memory in use, so the new box cannot get the same address and
  // look equal.
  auto old = box();
  GameSignals::promptSignal.dispatch(request(2, "nore"));
  EXPECT_NE(box(), old);
  EXPECT_EQ(layer().numChildren(), 2) << "one box and one mask";
  EXPECT_EQ(calls, 0);
}

TEST_F(Prompts, EachButtonSetShowsItsButtons) {
  struct Case {
    int uitype;
    std::string type;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // Kind 1 treats "oknore" like "okno" because it has no recharge button. Kind 4 needs no type and
  // uses button names of its own.
  const Case cases[] = {
      {1, "ok", {"ok_btn"}, {"no_btn"}},
      {1, "okno", {"ok_btn", "no_btn"}, {}},
      {1, "oknore", {"ok_btn", "no_btn"}, {"recharge_btn"}},
      {2, "ok", {"ok_btn"}, {"no_btn", "recharge_btn"}},
      {2, "okno", {"ok_btn", "no_btn"}, {"recharge_btn"}},
      {2, "nore", {"no_btn", "recharge_btn"}, {"ok_btn"}},
      {2, "oknore", {"ok_btn", "no_btn", "recharge_btn"}, {}},
      {3, "okno", {"ok_btn", "no_btn"}, {}},
      {4, "", {"pataTrOk_btn", "pataTrQx_btn"}, {}},
  };
  for (const auto& c : cases) {
    // No box is closed between cases: each prompt replaces the one before.
    GameSignals::promptSignal.dispatch(request(c.uitype, c.type));
    ASSERT_TRUE(box()) << c.uitype;
    for (const auto& n : c.shown) EXPECT_TRUE(box()->shownButton(n)) << c.uitype << " " << c.type << " " << n;
    for (const auto& n : c.hidden) EXPECT_FALSE(box()->shownButton(n)) << c.uitype << " " << c.type << " " << n;
  }
}

TEST_F(Prompts, KindTwoPlacesTwoButtonsAboutTheCentreLine) {
  GameSignals::promptSignal.dispatch(request(2, "nore"));
  const float w = box()->panel()->wwidth;
  auto no = box()->shownButton("no_btn");
  auto re = box()->shownButton("recharge_btn");
  ASSERT_TRUE(no && re);
  // Each button keeps 37.5 from the centre line, leaving a gap of 75. On a panel 400 wide, no_btn
  // ends at 162.5 and recharge_btn starts at 237.5, whatever the buttons' own widths.
  EXPECT_FLOAT_EQ(no->x(), w / 2 - 37.5f - no->width());
  EXPECT_FLOAT_EQ(re->x(), w / 2 + 37.5f);
}

TEST_F(Prompts, ACallbackRunsAfterItsBoxHasClosedAndMayOpenTheNextPrompt) {
  bool layerEmptyDuringCallback = false;
  auto r = request(2, "nore");
  // Were the box closed only after its callback, the count would not be zero here, and the close
  // could take away the prompt that this callback opens.
  r->rechargeFun = [&] {
    layerEmptyDuringCallback = layer().numChildren() == 0;
    StaticFunctionClass::promptMsg("next");
  };
  GameSignals::promptSignal.dispatch(r);
  press("recharge_btn");
  EXPECT_TRUE(layerEmptyDuringCallback);
  ASSERT_TRUE(box()) << "the callback's prompt opened normally";
  EXPECT_EQ(box()->panel()->name(), "silverinsufficient_panel");
  stack.advance(0.1);
}

TEST_F(Prompts, TheTowerCheckBoxIsSavedAtOnceAndKeepsTheOtherSettings) {
  GameConfig& c = GameConfig::getInstance();
  c.isPataShowTips = true;
  // Stored beforehand so that a save which replaced the whole file, instead of merging into it,
  // would lose this key.
  AnalyzeJson::getInstance().writeObject({{"sound", false}}, c.musicPath);
  GameSignals::promptSignal.dispatch(request(4, ""));
  auto check = box()->panel()->sonDisplayAs<TCheck>("pataTRNoTips_check");
  ASSERT_TRUE(check);
  EXPECT_FALSE(check->isSelected());
  check->setSelected(true);
  // The box is phrased the other way round from the setting: ticked means the tips are no longer
  // shown.
  EXPECT_FALSE(c.isPataShowTips);
  const auto saved = AnalyzeJson::getInstance().getObject(c.musicPath);
  // The fallback is the opposite of the expected value, so a missing key fails instead of passing
  // by default. The same holds for the sound check.
  EXPECT_EQ(saved.value("isPataShowTips", true), false);
  EXPECT_EQ(saved.value("sound", true), false);
  press("pataTrQx_btn");
  EXPECT_FALSE(c.isPataShowTips) << "the choice holds whichever button closes the box";
  c.isPataShowTips = true;
}

}  // namespace
}  // namespace dorvane
