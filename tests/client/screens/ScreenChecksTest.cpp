// The screen checks that run over the walks find what they are written to find: each check is
// shown failing once on a small doctored screen built here, and passing on the same screen put
// right.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/FontRegistry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "system/utils/tcontrol/TPanel.h"
#include "tests/client/screens/ScreenChecks.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

std::shared_ptr<engine::Texture> picture(int w, int h) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 200);
  return engine::Texture::fromPixels(w, h, pixels.data());
}

std::shared_ptr<engine::Texture> nothing() {
  const std::uint8_t pixel[4] = {0, 0, 0, 0};
  return engine::Texture::fromPixels(1, 1, pixel);
}

// A box of 300 x 200 at (50, 40) with a title and a head in it.
struct DoctoredScreen {
  DoctoredScreen() {
    engine::FontRegistry::getInstance().setDefaultFont((testing::builtAppDir() / "fonts" / "default.ttc").string());
    root->setName("screen");
    box->setName("box_panel");
    box->wwidth = 300;
    box->hheight = 200;
    box->setPosition(50, 40);
    root->addChild(box);
    title->setName("title_txt");
    title->setPosition(20, 10);
    box->addChild(title);
    head->setName("head_panel");
    head->wwidth = head->hheight = 80;
    head->setPosition(20, 80);
    box->addChild(head);
    face->setName("head_Image");
    head->addChild(face);
  }
  std::shared_ptr<engine::Sprite> root = std::make_shared<engine::Sprite>();
  std::shared_ptr<TPanel> box = TPanel::create();
  std::shared_ptr<engine::TextField> title = engine::TextField::create(200, 40, "镖局大厅", "", 24, 0xffffff);
  std::shared_ptr<TPanel> head = TPanel::create();
  std::shared_ptr<engine::Image> face = engine::Image::create(picture(80, 80));
};

TEST(ScreenChecks, ATextMovedOutOfItsPanelIsFound) {
  DoctoredScreen screen;
  ASSERT_GT(screen.title->textBounds().width, 0) << "the font draws the title";
  EXPECT_TRUE(testing::textsOutsidePanels(screen.root).empty()) << testing::joined(testing::textsOutsidePanels(screen.root));

  struct Case {
    float x, y;
  };
  // Left of the box (as the help text was), below it, and past its right edge; the title is
  // centred in its 200-point field.
  for (const Case& c : {Case{-100, 10}, Case{20, 190}, Case{200, 10}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    screen.title->setPosition(c.x, c.y);
    const testing::Faults faults = testing::textsOutsidePanels(screen.root);
    ASSERT_EQ(faults.size(), 1u) << testing::joined(faults);
    EXPECT_NE(faults[0].find("镖局大厅"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("box_panel"), std::string::npos) << faults[0];
  }
}

TEST(ScreenChecks, AFaceWithoutAPictureIsFoundUnlessTheScreenLeavesItEmpty) {
  DoctoredScreen screen;
  EXPECT_TRUE(testing::facesWithoutPictures(screen.root).empty());

  screen.face->setTexture(nothing());  // the empty stand-in a head shows before its picture arrives
  testing::Faults faults = testing::facesWithoutPictures(screen.root);
  EXPECT_THAT(faults, ::testing::UnorderedElementsAre(::testing::HasSubstr("head_Image shows no picture"),
                                                      ::testing::HasSubstr("head_panel holds no picture")));
  EXPECT_TRUE(testing::facesWithoutPictures(screen.root, {"head_panel"}).empty()) << "a named exception";

  screen.face->removeFromParent();  // a head slot with nothing in it
  faults = testing::facesWithoutPictures(screen.root);
  ASSERT_EQ(faults.size(), 1u) << testing::joined(faults);
  EXPECT_NE(faults[0].find("head_panel holds no picture"), std::string::npos) << faults[0];
}

TEST(ScreenChecks, ACardFaceWithoutItsPortraitIsFoundUnderItsOwnFrame) {
  DoctoredScreen screen;
  // A card face: its portrait panel, and the face's frame drawn over the same place.
  auto face = TPanel::create();
  face->setName("cardImgLv2");
  face->wwidth = 300;
  face->hheight = 380;
  screen.box->addChild(face);
  auto portrait = TPanel::create();
  portrait->setName("cardBigImg_panel");
  portrait->wwidth = 260;
  portrait->hheight = 300;
  portrait->setPosition(20, 56);
  face->addChild(portrait);
  auto frame = engine::Image::create(picture(300, 380));
  frame->setName("cardFrameLv2_Image");
  face->addChild(frame);
  testing::Faults faults = testing::facesWithoutPictures(screen.root);
  ASSERT_EQ(faults.size(), 1u) << testing::joined(faults);
  EXPECT_NE(faults[0].find("cardBigImg_panel holds no picture"), std::string::npos) << faults[0];

  auto big = engine::Image::create(picture(260, 300));
  big->setName("cardBigImg");
  portrait->addChild(big);  // the portrait arrived
  EXPECT_TRUE(testing::facesWithoutPictures(screen.root).empty()) << testing::joined(testing::facesWithoutPictures(screen.root));
}

TEST(ScreenChecks, ATextUnderAControlOfItsViewIsFound) {
  DoctoredScreen screen;
  EXPECT_TRUE(testing::textsCovered(screen.root).empty());
  auto badge = engine::Image::create(picture(120, 40));
  badge->setName("banner_Image");
  badge->setPosition(10, 5);
  screen.box->addChild(badge);  // drawn after the title, over it
  const testing::Faults faults = testing::textsCovered(screen.root);
  ASSERT_EQ(faults.size(), 1u) << testing::joined(faults);
  EXPECT_NE(faults[0].find("banner_Image"), std::string::npos) << faults[0];
  EXPECT_TRUE(testing::textsCovered(screen.root, {"banner_Image"}).empty()) << "what a screen sets aside";
  screen.box->setChildIndex(badge.get(), 0);  // under the title: the title is drawn in front
  EXPECT_TRUE(testing::textsCovered(screen.root).empty());
}

}  // namespace
}  // namespace dorvane
