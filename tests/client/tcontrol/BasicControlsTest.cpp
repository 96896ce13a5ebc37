// The basic controls: texts with thousands separators, skinned buttons with their press look,
// click sound and selected look, images clipped as bars, image texts, quads, groups, and numbers
// drawn from digit pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/utils/sound/SoundOutput.h"
#include "application/utils/sound/WispSound.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TImageText.h"
#include "system/utils/tcontrol/TQuad.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using testing::KitScope;
using testing::layoutOf;

// The elements differ on purpose. The static text carries a number and a fractional size,
// plain_txt leaves out the font, colour, alignment and word, one_btn names the same picture for
// both states, and nolabel_btn has a word it must not show.
const char* const kControls = R"(
<control type="text" name="static_txt" text_type="static" font_type="黑体" font_color="#ff0000" font_size="22.7" text_auto="right" text_word="1000" x="4" y="5" width="200" height="100"/>
<control type="text" name="dynamic_txt" text_type="dynamic" font_type="黑体" font_color="#ffffff" font_size="20" text_word="ignored" width="120" height="30"/>
<control type="text" name="plain_txt" text_type="dynamic" font_size="20" width="120" height="30"/>
<control type="button" name="one_btn" file_name="btnUi.fla" img_name="ok_Image" btnUp_imgName="ok_Image" btnDown_imgName="ok_Image" x="100" y="100" width="120" height="50" scalex="1" scaley="1"/>
<control type="button" name="two_btn" file_name="btnUi.fla" img_name="ok_Image" btnUp_imgName="ok_Image" btnDown_imgName="ok_down" had_label="true" text_type="static" font_type="黑体" font_color="#ffffff" font_size="24" text_auto="center" text_word="确定" width="120" height="50" scalex="2" scaley="0.5"/>
<control type="button" name="nolabel_btn" file_name="btnUi.fla" img_name="ok_Image" btnUp_imgName="ok_Image" btnDown_imgName="ok_down" had_label="false" text_type="static" font_type="黑体" font_color="#ffffff" font_size="24" text_word="确定" width="120" height="50"/>
<control type="image" name="bar_Image" file_name="btnUi.fla" img_name="bar" width="200" height="80"/>
<control type="panel" name="rank_ImageText" panel_type="ImageText" file_name="btnUi.fla" width="200" height="30"/>
<control type="panel" name="bg_Quad" panel_type="Quad" x="3" y="4" width="300" height="40"/>
)";

// Members are built in the order declared and destroyed in reverse, so the kit, which is given the
// store, goes before it.
class BasicControls : public ::testing::Test {
 protected:
  BasicControls() {
    // Runs after the kit is built, so the pictures are in the store by the time a test body
    // creates a control. The bar's 200 by 80 size is what the clip numbers below are worked from.
    addAtlas(store, "btnUi",
             {{"ok_Image", 120, 50}, {"ok_down", 120, 50}, {"bar", 200, 80}, {"l1.png", 20, 30}, {"l5.png", 20, 30}});
  }
  engine::TestDriver driver;
  BasisAssetsManager store;
  KitScope kit{store, layoutOf(kControls)};
  UIMediator& ui = UIMediator::getInstance();
};

// Commas go in every three digits from the right when the text is digits with at most one leading
// sign. The sign isn't counted, so "-123" stays whole, while leading zeros are, so "001000"
// becomes "001,000". Other text comes back unchanged.
TEST(ThousandsSeparators, OnlyWholeNumbersOtherThanZero) {
  struct Case {
    const char* in;
    const char* out;
    bool cut;
  };
  const Case cases[] = {
      {"1000", "1,000", true},      {"10000", "10,000", true},   {"1234567", "1,234,567", true},
      {"999", "999", false},        {"0", "0", false},           {"000", "000", false},
      {"-123", "-123", false},      {"-5000", "-5,000", true},   {"+5000", "+5,000", true},
      {"001000", "001,000", true},  {"12.50", "12.50", false},   {"1,000", "1,000", false},
      {"12:30", "12:30", false},    {"", "", false},             {"-", "-", false},
      {" 1000", " 1000", false},    {"1e5000", "1e5000", false}, {"--1000", "--1000", false},
      {"一千", "一千", false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so the check fails if the function leaves the
    // flag unwritten, for true and false alike.
    bool cut = !c.cut;
    EXPECT_EQ(TText::withSeparators(c.in, &cut), c.out) << c.in;
    EXPECT_EQ(cut, c.cut) << c.in;
  }
}

TEST_F(BasicControls, TextsShowNumbersWithSeparatorsUnlessStopped) {
  auto fixed = ui.instanceUIAs<TText>("static_txt");
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->text(), "1,000") << "a static text goes through the setter";
  EXPECT_TRUE(fixed->isCut);
  // The attribute is kept as written; the whole-number size is held in the text format.
  EXPECT_EQ(fixed->font_size, "22.7");
  EXPECT_EQ(fixed->textFormat().size, 22) << "cut to its whole part";
  EXPECT_EQ(fixed->textFormat().font, "nameFont") << "the embedded font, whatever the element names";
  EXPECT_EQ(fixed->textFormat().color, 0xff0000u);
  EXPECT_EQ(fixed->textField().hAlign(), engine::HAlign::Right);
  EXPECT_TRUE(fixed->textField().wordWrap());
  // The element's height is 100, so the control stands at 110, while the width keeps its 200.
  EXPECT_FLOAT_EQ(fixed->height(), 110) << "10 points taller than designed";
  EXPECT_FLOAT_EQ(fixed->width(), 200);
  EXPECT_FALSE(fixed->touchable());

  auto dynamic = ui.instanceUIAs<TText>("dynamic_txt");
  ASSERT_TRUE(dynamic);
  EXPECT_EQ(dynamic->text(), "") << "a dynamic text starts empty";
  EXPECT_FALSE(dynamic->textField().wordWrap());
  dynamic->setText("-5000");
  EXPECT_EQ(dynamic->text(), "-5,000");
  // The same input is set again on purpose: with isStop on, it replaces the shown "-5,000"
  // unformatted and isCut falls back to false.
  dynamic->isStop = true;
  dynamic->setText("-5000");
  EXPECT_EQ(dynamic->text(), "-5000");
  EXPECT_FALSE(dynamic->isCut);

  auto plain = ui.instanceUIAs<TText>("plain_txt");
  ASSERT_TRUE(plain);
  EXPECT_NE(plain->textFormat().font, "nameFont") << "without the four text attributes the toolkit style stays";
}

// Effects played, by path.
class SoundRecorder : public SoundOutput {
 public:
  // The log is held by reference, so the list must outlive the recorder.
  explicit SoundRecorder(std::vector<std::string>& log) : log_(log) {}
  bool startMusic(const std::string&, int, double, std::string&) override { return true; }
  void restartMusic(int, double) override {}
  void stopMusic() override {}
  void releaseMusic() override {}
  std::shared_ptr<Channel> playEffect(const std::string& path, double, std::function<void()>, std::string&) override {
    log_.push_back(path);
    // Hands back a real channel instead of null, so the caller has something to set a volume on.
    return std::make_shared<Silent>();
  }

 private:
  struct Silent : Channel {
    void setVolume(double) override {}
  };
  std::vector<std::string>& log_;
};

// The recorder writes into `played`. The destructor body runs before members are destroyed, so the
// output is replaced while the list still exists.
class ButtonSound {
 public:
  ButtonSound() {
    WispSound::reset();
    WispSound::setOutput(std::make_unique<SoundRecorder>(played));
    WispSound::setPlaySound(true);
  }
  ~ButtonSound() {
    WispSound::reset();
    WispSound::setOutput(nullptr);
  }
  std::vector<std::string> played;
};

TEST_F(BasicControls, AOnePictureButtonTintsWhilePressedAndClicksOnRelease) {
  ButtonSound sound;
  auto button = ui.instanceUIAs<TButton>("one_btn");
  ASSERT_TRUE(button);
  driver.stage()->addChild(button);
  EXPECT_FLOAT_EQ(button->x(), 100);
  ASSERT_TRUE(button->upImage() && button->downImage());
  EXPECT_EQ(button->downImage()->texture(), button->upImage()->texture()) << "one picture on both skins";
  EXPECT_EQ(button->downImage()->color(), 0x808080u) << "half brightness";
  EXPECT_EQ(button->currentSkin(), button->upImage());

  // The point is the button's centre: 100 + 120/2 and 100 + 50/2.
  driver.app().injectTouch(0, engine::TouchPhase::Began, 160, 125);
  EXPECT_EQ(button->currentSkin(), button->downImage()) << "the tinted skin while pressed";
  EXPECT_TRUE(sound.played.empty());
  driver.app().injectTouch(0, engine::TouchPhase::Ended, 160, 125);
  EXPECT_EQ(button->currentSkin(), button->upImage());
  ASSERT_EQ(sound.played.size(), 1u);
  // The expected path is read from the configuration, so the test doesn't depend on the file's
  // name.
  EXPECT_EQ(sound.played[0], GameConfig::getInstance().musicUrl["button_music"].get<std::string>());

  // Lifted far outside: no tap, but the click still sounds, once.
  int taps = 0;
  auto tapped = button->triggeredSignal.add([&] { ++taps; });
  driver.app().injectTouch(1, engine::TouchPhase::Began, 160, 125);
  // The button covers x 100 to 220 and y 100 to 150, so this point is well off it in both
  // directions.
  driver.app().injectTouch(1, engine::TouchPhase::Moved, 700, 900);
  driver.app().injectTouch(1, engine::TouchPhase::Ended, 700, 900);
  EXPECT_EQ(sound.played.size(), 2u);
  EXPECT_EQ(taps, 0);

  button->dispose();
  // Repeats the press and release that sounded before, at the same point, so the unchanged count
  // comes from dispose().
  driver.app().injectTouch(2, engine::TouchPhase::Began, 160, 125);
  driver.app().injectTouch(2, engine::TouchPhase::Ended, 160, 125);
  EXPECT_EQ(sound.played.size(), 2u) << "a disposed button is silent";
}

TEST_F(BasicControls, TwoPictureButtonsSwapSkinsWhenSelected) {
  auto button = ui.instanceUIAs<TButton>("two_btn");
  ASSERT_TRUE(button);
  const auto up = store.getxTexture("ok_Image", "btnUi"), down = store.getxTexture("ok_down", "btnUi");
  EXPECT_EQ(button->upImage()->texture(), up);
  EXPECT_EQ(button->downImage()->texture(), down) << "the second picture while pressed";
  // White leaves the picture untinted: with a second picture there is no need for the
  // half-brightness look of one_btn.
  EXPECT_EQ(button->downImage()->color(), 0xffffffu);
  EXPECT_FLOAT_EQ(button->scaleX(), 2);
  EXPECT_FLOAT_EQ(button->scaleY(), 0.5f);
  // The designed width, without the horizontal scale of 2 that would make it 240.
  EXPECT_FLOAT_EQ(button->controlWidth(), 120);
  EXPECT_EQ(button->label(), "确定");
  EXPECT_EQ(button->labelFormat().font, "黑体") << "labels use the named font";
  EXPECT_EQ(button->labelFormat().size, 24);

  // The argument reads the other way round from the state: false leaves the button selected, with
  // its two textures exchanged.
  button->changeBtn(false);
  EXPECT_TRUE(button->isTrue());
  EXPECT_EQ(button->upImage()->texture(), down) << "pressed at rest";
  EXPECT_EQ(button->downImage()->texture(), up);
  // Called on a selected button, it switches back to unselected and restores the normal texture.
  button->selectFun();
  EXPECT_FALSE(button->isTrue());
  EXPECT_EQ(button->upImage()->texture(), up);
  button->setIsTrue(true);
  EXPECT_EQ(button->upImage()->texture(), down);
  // The swap had already put the normal picture on the pressed skin. Once the normal skin gets it
  // too, both show the same texture while the button still counts as selected.
  button->isOk(true);
  EXPECT_EQ(button->upImage()->texture(), up) << "only the normal skin changes";
  EXPECT_EQ(button->downImage()->texture(), up);
  EXPECT_TRUE(button->isTrue());

  auto silent = ui.instanceUIAs<TButton>("nolabel_btn");
  EXPECT_EQ(silent->label(), "") << "no label unless had_label is true";
}

// A position set before the button joins the stage doesn't survive: with no element to take a
// place from, both coordinates read 0.
TEST_F(BasicControls, AButtonWithoutAnElementStandsAtTheOrigin) {
  auto button = std::make_shared<TButton>();
  button->setPosition(40, 40);
  driver.stage()->addChild(button);
  EXPECT_FLOAT_EQ(button->x(), 0);
  EXPECT_FLOAT_EQ(button->y(), 0);
}

TEST_F(BasicControls, ImagesClipAsProgressBars) {
  auto bar = ui.instanceUIAs<TImage>("bar_Image");
  ASSERT_TRUE(bar && bar->image);
  // The control is named after its picture, not after the element's name "bar_Image".
  EXPECT_EQ(bar->name(), "bar");
  // Half of the 200 point width leaves 100, at full height.
  bar->setMaskWidth(0.5f);
  ASSERT_TRUE(bar->clipRect());
  EXPECT_FLOAT_EQ(bar->clipRect()->width, 100);
  EXPECT_FLOAT_EQ(bar->clipRect()->height, 80);
  bar->setMaskWidth(3);
  EXPECT_FLOAT_EQ(bar->clipRect()->width, 200) << "above 1 counts as 1";
  // A quarter of 80 is 20, and the clip starts at 80 - 20 = 60, so a vertical bar fills from the
  // bottom up.
  bar->setMaskHeight(0.25f);
  EXPECT_FLOAT_EQ(bar->clipRect()->y, 60) << "the bottom 20 points";
  EXPECT_FLOAT_EQ(bar->clipRect()->height, 20);

  // A second instance, because the first already has a clip and couldn't show that setIsMask()
  // alone applies none.
  auto masked = ui.instanceUIAs<TImage>("bar_Image");
  masked->setIsMask(true);
  EXPECT_FALSE(masked->clipRect()) << "prepared, not applied";
  masked->setMaskWidth(0.5f);
  EXPECT_FLOAT_EQ(masked->clipRect()->width, 100);
  EXPECT_FLOAT_EQ(masked->clipRect()->height, 80) << "the texture's height";

  masked->setColor(0x00ff00);
  EXPECT_EQ(masked->image->color(), 0x00ff00u);
}

// Each digit picture is 20 wide in a 200 wide control, which leaves 160 free. Centred text shares
// that into three equal gaps of 53.33, so the second picture starts at 53.33 + 20 + 53.33 =
// 126.67. Right-aligned pictures stand together at 200 - 40 = 160 and 180.
TEST_F(BasicControls, ImageTextsPlaceTheirPicturesByAlignment) {
  auto rank = ui.instanceUIAs<TImageText>("rank_ImageText");
  ASSERT_TRUE(rank);
  rank->setText("15");
  EXPECT_EQ(rank->numQuads(), 0) << "nothing before the prefix is set";
  rank->imgName = "l";
  struct Case {
    const char* align;
    float first, second;
  };
  for (const Case c : {Case{"center", 53.333336f, 126.66667f}, Case{"right", 160, 180}, Case{"left", 0, 20}}) {
    rank->hAlign = c.align;
    // Setting the text again lays it out by the new alignment. The count staying at 2 shows that
    // the earlier pictures are replaced, not added to.
    rank->setText("15");
    ASSERT_EQ(rank->numQuads(), 2) << c.align;
    // The bounds run from the first picture's left edge to the second's right edge, hence the
    // added 20.
    const auto b = rank->getBounds(rank.get());
    EXPECT_NEAR(b.x, c.first, 0.01) << c.align;
    EXPECT_NEAR(b.right(), c.second + 20, 0.01) << c.align;
  }
  rank->setText("1x5");
  EXPECT_EQ(rank->numQuads(), 2) << "a character without a picture draws nothing";
}

TEST_F(BasicControls, QuadsTakeTheirPlaceAtOnce) {
  auto quad = ui.instanceUIAs<TQuad>("bg_Quad");
  ASSERT_TRUE(quad);
  EXPECT_FLOAT_EQ(quad->width(), 300) << "before it reaches the stage";
  EXPECT_FLOAT_EQ(quad->x(), 3);
  // The element gives no colour, so this is the control's own default.
  EXPECT_EQ(quad->color(), 0x953500u);
}

TEST(DigitNumbers, PicturesStandAtThePitchWhateverTheirWidths) {
  engine::TestDriver driver;
  BasisAssetsManager store;
  std::vector<testing::Region> pictures;
  // The digits are 14 wide and the two extra pictures 10 and 12, so a layout that used picture
  // widths instead of the pitch would miss the expected positions.
  for (int d = 0; d < 10; ++d) pictures.push_back({"numberA000" + std::to_string(d), 14, 24});
  pictures.push_back({"numberA0010", 10, 24});
  pictures.push_back({"numberA0011", 12, 24});
  addAtlas(store, "number", pictures);
  KitScope kit(store);
  NumberWordMediator& numbers = NumberWordMediator::getInstance();

  // Lists names and positions in child order, so one comparison covers which pictures are drawn,
  // their order and their place.
  auto layout = [](const engine::SpritePtr& s) {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& c : s->children()) out.emplace_back(c->name(), c->x());
    return out;
  };
  using Row = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(layout(numbers.getNumberSprite(305, "numberA", 20)),
            (Row{{"numberA0003", 0}, {"numberA0000", 20}, {"numberA0005", 40}}));
  // A fourth argument of 1 puts picture 0010 in the first cell and moves the digits one pitch
  // right: 3 goes from 0 to 20.
  EXPECT_EQ(layout(numbers.getNumberSprite(305, "numberA", 20, 1)),
            (Row{{"numberA0010", 0}, {"numberA0003", 20}, {"numberA0000", 40}, {"numberA0005", 60}}));
  // A value of 2 leads with picture 0011 instead.
  EXPECT_EQ(layout(numbers.getNumberSprite(7, "numberA", 15, 2)), (Row{{"numberA0011", 0}, {"numberA0007", 15}}));
  // With 3, picture 0010 stands alone and the digits are left out.
  EXPECT_EQ(layout(numbers.getNumberSprite(305, "numberA", 20, 3)), (Row{{"numberA0010", 0}}));
  // The minus sign draws nothing and takes no cell, so 4 starts at 0.
  EXPECT_EQ(layout(numbers.getNumberSprite(-42, "numberA", 20)), (Row{{"numberA0004", 0}, {"numberA0002", 20}}));
  // Written as a subtraction because 2147483648 doesn't fit a 32-bit int. Its magnitude doesn't
  // either, so plainly negating the value would overflow; ten digits are expected.
  EXPECT_EQ(numbers.getNumberSprite(-2147483647 - 1, "numberA", 20)->numChildren(), 10) << "the lowest value too";
  // Six digits and one separator make seven pictures.
  EXPECT_EQ(numbers.getNumber(100000, "numberA", 10, true)->numChildren(), 7);
  // The separator is picture 0010 and takes a full cell, so 2 stands at 20 instead of 10.
  EXPECT_EQ(layout(numbers.getNumber(1234, "numberA", 10, true)),
            (Row{{"numberA0001", 0}, {"numberA0010", 10}, {"numberA0002", 20}, {"numberA0003", 30}, {"numberA0004", 40}}));
  // Without the last argument there is no separator, which leaves the six digits.
  EXPECT_EQ(numbers.getNumber(100000, "numberA", 10)->numChildren(), 6);

  // A style without pictures leaves every cell empty.
  EXPECT_EQ(numbers.getNumberSprite(305, "numberQ", 20, 1)->numChildren(), 0);
  // This variant fills a sprite the caller owns instead of returning a new one; 12 adds two
  // children.
  auto into = engine::Sprite::create();
  numbers.getNumberInstanceSprite(*into, 12, "numberA", 20);
  EXPECT_EQ(into->numChildren(), 2);
}

}  // namespace
}  // namespace dorvane
