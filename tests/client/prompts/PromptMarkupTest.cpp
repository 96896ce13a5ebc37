// Prompt texts with markup: the boxes that read HTML show the words in their colours without the
// tags; the others, and a box asked for plain text, show the text as written.

#include <gtest/gtest.h>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane {
namespace {

// Checks whether prompt texts are read as markup or shown as written, by looking at the text runs
// that a box's message field ends up with. Tests send a request through the prompt signal, take
// the runs of the named field and join them for comparison; a run's format gives its colour. Kinds
// 2 and 3 read markup on request, kind 4 without being asked.
const std::string kStamina =
    "<font color='#ffffff'>购买[20点体力]需要花费</font><font color='#F371FF'>80</font>"
    "<font color='#ffffff'>个元宝！</font>";

class PromptMarkup : public ::testing::Test {
 protected:
  void SetUp() override { testing::loadShippedLayout(); }
  std::shared_ptr<PromptPopuoView> box() {
    return std::dynamic_pointer_cast<PromptPopuoView>(stack.app->promptView->promptView());
  }
  // The runs the box's message was read into.
  std::vector<engine::TextRun> runs(const char* field) {
    // A missing box, panel or field gives no runs, so the comparison fails with an empty text
    // instead of the test crashing.
    auto b = box();
    if (!b || !b->panel()) return {};
    auto txt = b->panel()->sonDisplayAs<TText>(field);
    if (!txt) return {};
    return txt->textField().runs();
  }
  // Joins without separators, so the words can be compared however the text was split into runs.
  static std::string joined(const std::vector<engine::TextRun>& rs) {
    std::string out;
    for (const auto& r : rs) out += r.text;
    return out;
  }
  testing::FileRoots roots;
  testing::LayerStack stack;
};

TEST_F(PromptMarkup, AnHtmlCostBoxShowsItsWordsInColourWithoutTags) {
  for (int kind : {2, 3}) {
    auto r = std::make_shared<PromptObject>();
    r->uitype = kind;
    r->type = "oknore";
    r->content = kStamina;
    r->isHtml = true;
    GameSignals::promptSignal.dispatch(r);
    const auto rs = runs("content_txt");
    EXPECT_EQ(joined(rs), "购买[20点体力]需要花费80个元宝！") << kind;
    bool pink = false;
    // The run must be exactly "80": the text has to be split at the font tags, and the colour must
    // not spill over from the white words around it.
    for (const auto& run : rs) pink = pink || (run.text == "80" && run.format.color == 0xF371FF);
    EXPECT_TRUE(pink) << "the price in its own colour, kind " << kind;
  }
}

TEST_F(PromptMarkup, ThePlainBoxesShowMarkupAsWritten) {
  for (int kind : {2, 3}) {
    auto r = std::make_shared<PromptObject>();
    r->uitype = kind;
    r->type = "ok";
    // isHtml is left at its default here, which is what makes these boxes plain.
    r->content = "<b>x</b>";
    GameSignals::promptSignal.dispatch(r);
    EXPECT_EQ(joined(runs("content_txt")), "<b>x</b>") << kind;
  }
}

TEST_F(PromptMarkup, TheTowerBoxAlwaysReadsMarkup) {
  auto r = std::make_shared<PromptObject>();
  r->uitype = 4;
  // isHtml is not set, yet the tags must vanish. This box also keeps its message in word_txt, not
  // content_txt.
  r->content = "<font color='#FFCC00'>3</font>层";
  GameSignals::promptSignal.dispatch(r);
  EXPECT_EQ(joined(runs("word_txt")), "3层");
}

TEST_F(PromptMarkup, TheStaminaPromptsOfTheShortcutAreReadAsMarkup) {
  auto& model = AppModelList::getInstance().cdataModel();
  model.userObject = std::make_shared<UserObject>();
  model.userObject->currVit = 5;
  model.userObject->vit = 30;
  StaticFunctionClass::showVit(nullptr);
  const std::string shown = joined(runs("content_txt"));
  EXPECT_EQ(shown.find('<'), std::string::npos) << shown;
  // Guards the check above, which an empty text would pass as well.
  EXPECT_NE(shown.find("个元宝购买体力"), std::string::npos) << shown;
  // The model outlives the test, so the player made here is taken out again.
  model.userObject.reset();
}

}  // namespace
}  // namespace dorvane
