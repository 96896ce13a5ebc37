// Text input and scrolling text built from the layout, the drawn speech bubble's measuring and
// drawing, and the chat rows' label callout fitting and wrapping.

#include <gtest/gtest.h>

#include <string>

#include "engine/event/Event.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/TCallout.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TScrollText.h"
#include "system/utils/tcontrol/iinterface/TCallout.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using testing::KitScope;
using testing::layoutOf;

// The two elements are looked up by name below. The fractional font_size of name_txt and the
// text_word of help_txt matter: the first is kept as written while the format gets 24, and the
// second is never shown.
const std::string kLayout = layoutOf(
    "<control type=\"text\" name=\"name_txt\" text_type=\"input\" font_type=\"宋体\" font_color=\"#336699\" "
    "font_size=\"24.5\" text_auto=\"left\" x=\"10\" y=\"20\" width=\"300\" height=\"40\"/>"
    "<control type=\"text\" name=\"help_txt\" text_type=\"ScrollText\" font_type=\"宋体\" font_color=\"#ffffff\" "
    "font_size=\"20\" text_word=\"布局里的字\" width=\"400\" height=\"200\"/>");

// Counts copies of the whole string, so a multi-byte character such as 好 is never split; an n of
// zero gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class TextControls : public ::testing::Test {
 protected:
  // Members are built in declaration order before this body runs, so the driver and the store
  // exist before kit receives them, and the bubble atlas joins a store that kit has already been
  // given.
  TextControls() { addAtlas(store, "chatUi", {{"bubble", 30, 30}}); }
  engine::TestDriver driver;
  BasisAssetsManager store;
  KitScope kit{store, kLayout};
  UIMediator& ui = UIMediator::getInstance();
};

TEST_F(TextControls, InputTakesTheElementsFormatAndTheScreensLimits) {
  auto input = ui.instanceUIAs<TInputText>("name_txt");
  ASSERT_TRUE(input);
  EXPECT_EQ(input->name(), "name_txt");
  EXPECT_EQ(input->font_size, "24.5");
  EXPECT_EQ(input->textFormat().font, "nameFont");
  // The element's 24.5 arrives in the format as 24, while font_size above still holds the written
  // text.
  EXPECT_EQ(input->textFormat().size, 24);
  EXPECT_EQ(input->textFormat().color, 0x336699u);
  EXPECT_FLOAT_EQ(input->controlWidth(), 300);
  EXPECT_FLOAT_EQ(input->controlHeight(), 40);
  driver.stage()->addChild(input);
  driver.runFrames(1);
  EXPECT_FLOAT_EQ(input->x(), 10);

  input->setMaxChars(16);
  input->setRestrict("0-9a-zA-Z");
  input->setDisplayAsPassword(true);
  input->setFocus();
  // The space and 中 fall outside the restriction, which leaves abc and sixteen digits, 19
  // characters. The limit of 16 then keeps abc and thirteen digits, so refused characters use up
  // none of the limit.
  driver.typeText("ab c中1234567890123456");
  EXPECT_EQ(input->text(), "abc1234567890123") << "restricted and cut at 16";
  // Masking touches only the inner field: text() still returns the typed characters, and the field
  // holds one star for each of the 16.
  EXPECT_EQ(input->textField().text(), std::string(16, '*'));
}

TEST_F(TextControls, ScrollTextShowsOnlyWhatTheScreenSetsAndEscapesOutsideText) {
  auto scroll = ui.instanceUIAs<TScrollText>("help_txt");
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->text(), "") << "the layout's text_word is not shown";
  EXPECT_FLOAT_EQ(scroll->leading(), 8);
  EXPECT_EQ(scroll->textFormat().font, "nameFont");
  EXPECT_EQ(scroll->textFormat().size, 20);

  EXPECT_EQ(TScrollText::escapeHtml("<a href='x'>&\"</a>"), "&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;");
  const std::string fromServer = "<a href=\"event:pay;1\">点我</a>";
  // Only the server's part is escaped, before the font tag is put around it. Escaping the joined
  // string would turn the screen's own colour tag into visible text.
  scroll->setHtmlText("<font color=\"#ff0000\">" + TScrollText::escapeHtml(fromServer) + "</font>");
  EXPECT_TRUE(scroll->isHtml());
  const auto runs = engine::TextField::parseHtml(scroll->text(), scroll->textFormat());
  std::string shown;
  // Parsing may split the text into several runs, so the pieces are joined before comparing. The
  // joined text equals the unescaped input, which shows that the entities were decoded again.
  for (const auto& run : runs) {
    shown += run.text;
    EXPECT_TRUE(run.link.empty()) << "outside text makes no link";
  }
  EXPECT_EQ(shown, fromServer) << "shown literally";
}

TEST_F(TextControls, DrawnBubbleMeasuresByCharactersAndRows) {
  const std::string twelve = repeat("好", 12);
  // The figures follow from ten characters to a row: width 10 x 25 = 250, and 12 characters need
  // two rows. The added 12 is 10 x 12 / 10, and the box adds 6 on each side, giving 262 by 74.
  iinterface::TCallout bubble(twelve, 25);
  EXPECT_FLOAT_EQ(bubble.textWidth(), 250);
  EXPECT_FLOAT_EQ(bubble.textHeight(), 62) << "25 x 2 + 12";
  EXPECT_FLOAT_EQ(bubble.boxWidth(), 262);
  EXPECT_FLOAT_EQ(bubble.boxHeight(), 74);
  EXPECT_FLOAT_EQ(bubble.field()->x(), 6);
  EXPECT_FLOAT_EQ(bubble.field()->y(), 6);
  ASSERT_TRUE(bubble.background());
  EXPECT_EQ(bubble.getChildAt(0), bubble.background()) << "the drawing is beneath the text";
  const auto first = bubble.background()->texture();

  // Twelve characters now fit one row of 15, so the width follows the text, 12 x 25 = 300, and the
  // extra height is 10 x 12 / 15 = 8.
  bubble.setMaxRow(15);
  EXPECT_FLOAT_EQ(bubble.textWidth(), 300);
  EXPECT_FLOAT_EQ(bubble.textHeight(), 33) << "25 x 1 + 8";
  EXPECT_NE(bubble.background()->texture(), first) << "redrawn at once";
  EXPECT_FLOAT_EQ(bubble.background()->width(), static_cast<float>(bubble.background()->texture()->width()));

  bubble.setMaxRow(10);
  // 25 characters at ten to a row take three rows, so the height is 75 plus 10 x 25 / 10 = 100.
  bubble.setText(repeat("好", 25));
  EXPECT_FLOAT_EQ(bubble.textHeight(), 25 * 3 + 25);
  // The box alone would be 100 + 12 = 112 high, so a picture above 124 covers more than the box.
  EXPECT_GT(bubble.background()->height(), 74 + 25 * 2);
  EXPECT_FLOAT_EQ(bubble.field()->y(), 6);

  bubble.setText(repeat("好", 7));
  bubble.setMaxRow(15);
  // One row of 25 plus 10 x 7 / 15, about 29.67; a whole-number division would lose the fraction.
  EXPECT_FLOAT_EQ(bubble.textHeight(), 25 + 70.0f / 15) << "the row term is not rounded";

  bubble.setText("");
  EXPECT_FLOAT_EQ(bubble.textWidth(), 0);
  EXPECT_FLOAT_EQ(bubble.textHeight(), 0);
  // Zero is raised to 1, because the row count and the extra height both depend on dividing by
  // this number.
  bubble.setMaxRow(0);
  EXPECT_EQ(bubble.maxRow(), 1) << "a row holds at least one character";
}

TEST_F(TextControls, DrawnBubbleHangsFromItsTailAndLeavesTheBorderOpenUnderIt) {
  iinterface::TCallout bubble(repeat("好", 12), 25);
  bubble.setY(20);
  // setY places the bottom edge, so y() does not read back the value set. The bubble is taller
  // than 20, which puts its top above zero.
  EXPECT_FLOAT_EQ(bubble.y() + bubble.height(), 20);
  EXPECT_LT(bubble.y(), 0);

  ASSERT_TRUE(bubble.background()->texture());
  // The bottom border at the box's middle is painted over in the fill colour; away from the tail
  // it keeps the border colour.
  const int cx = static_cast<int>(1 + bubble.boxWidth() / 2);
  // The box starts one pixel into the picture, hence the added 1: the samples lie at x 132 and 72
  // on row 1 + 74 = 75.
  const int bottom = static_cast<int>(1 + bubble.boxHeight());
  const std::uint32_t under = bubble.background()->texture()->root()->pixel(cx, bottom);
  const std::uint32_t beside = bubble.background()->texture()->root()->pixel(cx - 60, bottom);
  // The lowest byte is the alpha, checked on its own at the corner below, so the shift leaves just
  // the colour to compare.
  EXPECT_EQ(under >> 8, 0xDCE5EBu);
  EXPECT_EQ(beside >> 8, 0x993300u);
  EXPECT_EQ(bubble.background()->texture()->root()->pixel(0, 0) & 0xff, 0u) << "transparent outside the box";
}

TEST_F(TextControls, LabelCalloutWrapsAWideLabelAtItsMaximumWidth) {
  TCallout callout;
  callout.setTextures(ui.getScale9Textures("bubble", "chatUi"));
  callout.setPadding(10);
  // The left side is set after the common padding of 10, so the horizontal padding totals 12 + 10
  // = 22 and the vertical 20.
  callout.paddingLeft = 12;
  int fits = 0;
  callout.completeFun = [&] { ++fits; };
  const std::string wide = repeat("中", 30);

  callout.setContentText(wide);
  const float natural = callout.label()->width();
  // Without a label wider than 430 the wrapping checks further down would prove nothing, so the
  // case stops here.
  ASSERT_GT(natural, 430) << "the fixture must be wide";
  EXPECT_FLOAT_EQ(callout.background()->boxWidth(), natural + 22) << "maxWidth 0 never wraps";
  EXPECT_EQ(fits, 1);

  callout.maxWidth = 430;
  // The same text is set again so that it is fitted under the new maximum; the count of fits rises
  // from 1 to 2.
  callout.setContentText(wide);
  EXPECT_FLOAT_EQ(callout.label()->width(), 430);
  EXPECT_FLOAT_EQ(callout.background()->boxWidth(), 430 + 22);
  EXPECT_FLOAT_EQ(callout.background()->boxHeight(), callout.label()->height() + 20);
  EXPECT_GT(callout.label()->height(), 30) << "wrapped onto more lines";
  EXPECT_FLOAT_EQ(callout.label()->x(), 12);
  EXPECT_FLOAT_EQ(callout.label()->y(), 10);
  EXPECT_EQ(fits, 2) << "one fit per text";

  callout.setContentText("短");
  EXPECT_EQ(fits, 3);
  EXPECT_FLOAT_EQ(callout.label()->width(), 430) << "the fixed width stays for later texts";
}

TEST_F(TextControls, LabelCalloutPassesTappedLinksToItsOwner) {
  TCallout callout;
  callout.setIsHTML(true);
  std::string received;
  auto conn = callout.addEventListener(engine::Event::TRIGGERED, [&](engine::Event& e) {
    if (auto* s = e.dataAs<std::string>()) received = *s;
  });
  // The event starts at the label while the listener sits on the callout, so the string arrives
  // only if the callout passes it on with its data intact.
  callout.label()->dispatchEventWith(engine::Event::TRIGGERED, false, std::string("user;42"));
  EXPECT_EQ(received, "user;42");
  callout.setColor(0x00ff00);
  EXPECT_EQ(callout.label()->textFormat().color, 0x00ff00u);
}

}  // namespace
}  // namespace dorvane
