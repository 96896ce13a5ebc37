// Headless pictures of the widgets, an award popup and the level-up show, for a person to look
// at: set DORVANE_SHOT_DIR to keep them. The test reads the pictures back: each widget's area is
// drawn over the board, the captions are drawn, and each later picture differs from the board.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "application/view/ui/common/CardOrEquipHeadView.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/GoodsView.h"
#include "engine/display/TextField.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// An unset or empty DORVANE_SHOT_DIR falls back to the test's temporary directory, so the value is
// checked for a first character as well as for null.
std::filesystem::path shotDir(const testing::TempDir& temp) {
  const char* dir = std::getenv("DORVANE_SHOT_DIR");
  return dir && *dir ? std::filesystem::path(dir) : temp.path();
}

// Must equal the colour of the full-size quad the test puts under the widgets. The area checks
// count each pixel unlike this value as drawn, so a mismatch would make bare board pass as a
// widget.
constexpr std::uint32_t kBoard = 0x2a3440;

// A screenshot read back as RGB pixels.
struct Picture {
  // A picture that cannot be loaded or converted leaves w and h at 0 and px empty, so the test
  // asserts on the size before it reads pixels.
  explicit Picture(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return;
    // This format takes four bytes a pixel, which lets the copy below read each pixel as one
    // 32-bit value and mask off the unused top byte.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return;
    w = rgb->w;
    h = rgb->h;
    px.resize(static_cast<std::size_t>(w) * h);
    // The pitch is a row's length in bytes and may include padding, so the source steps by pitch /
    // 4 while px is packed with exactly w values a row.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[static_cast<std::size_t>(y) * w + x] =
            static_cast<const std::uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x] & 0xffffff;
    SDL_FreeSurface(rgb);
  }
  // There is no bounds check: x and y must lie inside the picture, as share() ensures by clipping
  // first.
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
  // The share of the rectangle's pixels for which keep() holds.
  template <typename F>
  double share(const engine::Rectangle& r, F keep) const {
    // Only pixels inside the picture are counted, so a widget that hangs over the edge is judged
    // by its visible part.
    int n = 0, hit = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); ++y)
      for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); ++x, ++n) hit += keep(at(x, y)) ? 1 : 0;
    // A rectangle wholly outside the picture, or a picture that failed to load, gives 0 and so
    // fails the minimum-share checks instead of dividing by zero.
    return n ? double(hit) / n : 0;
  }
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
};

// The 360 by 30 box is the same area the caption check scans for pure white, so the size, the
// colour and the rows must change together.
void label(engine::DisplayObjectContainer& host, float x, float y, const std::string& text) {
  auto t = std::make_shared<engine::TextField>(360, 30, text, "", 20, 0xffffff);
  t->setHAlign(engine::HAlign::Left);
  t->setPosition(x, y);
  host.addChild(t);
}

TEST(WidgetPictures, WidgetsAwardAndLevelUpShowAreDrawn) {
  testing::WidgetWorld world;
  testing::TempDir temp;
  const auto dir = shotDir(temp);
  std::filesystem::create_directories(dir);
  auto board = std::make_shared<engine::Sprite>();
  world.app()->sceneView->addChild(board);
  board->addChild(engine::Quad::create(768, 1024, 0x2a3440));

  label(*board, 20, 10, "GoodsView: item, 2-star card, 4-star card, 5-star equipment");
  std::vector<std::pair<std::string, engine::DisplayObjectPtr>> faces;
  // Each entry reads kind, id, count: "1,100102,1" is one card with id 100102.
  const char* goods[] = {"0,990001,30000", "1,100102,1", "1,102519,1", "2,211106,1"};
  for (int i = 0; i < 4; ++i) {
    auto g = std::make_shared<GoodsView>();
    faces.emplace_back(std::string("GoodsView ") + goods[i], g);
    g->setPosition(20 + i * 130.f, 45);
    board->addChild(g);
    g->setItemArr(goods[i]);
  }
  label(*board, 20, 170, "AwardView: ingots, card with count, equipment with count");
  struct Reward {
    int kind;
    long long id;
    int count;
  };
  const Reward rewards[] = {{0, 990002, 50}, {1, 110102, 2}, {2, 221315, 3}};
  for (int i = 0; i < 3; ++i) {
    auto a = std::make_shared<AwardView>();
    faces.emplace_back("AwardView " + std::to_string(rewards[i].id), a);
    a->setPosition(20 + i * 130.f, 205);
    board->addChild(a);
    a->setFileName("HeadUi");
    a->setType(rewards[i].kind, rewards[i].id, rewards[i].count);
  }
  label(*board, 20, 330, "CommonView: camps 0, 1, 2 and the default head");
  const long long heads[] = {100102, 110102, 120102};
  for (int i = 0; i < 3; ++i) {
    auto h = std::make_shared<CommonView>();
    faces.emplace_back("CommonView " + std::to_string(heads[i]), h);
    h->setPosition(20 + i * 130.f, 365);
    board->addChild(h);
    h->setCard(CardProxy::getInstance().getCard(heads[i]));
  }
  // This head is not added to faces, so no area check covers it and it is there for the viewer
  // alone.
  auto own = std::make_shared<CommonView>();
  own->setPosition(410, 365);
  board->addChild(own);
  own->addHead(0);
  label(*board, 20, 500, "CardOrEquipHeadView with a card face");
  auto portrait = std::make_shared<CardOrEquipHeadView>(0);
  faces.emplace_back("CardOrEquipHeadView", portrait);
  portrait->setPosition(20, 535);
  board->addChild(portrait);
  portrait->setCard(CardProxy::getInstance().getCard(102519));
  // The overlay is one shared instance, so buttons left on it by an earlier test are cleared
  // before it joins this board.
  auto& side = *CommonButtonView::getInstance();
  side.delSprite();
  board->addChild(CommonButtonView::getInstance());
  side.showCommon({"return2_btn", 768, 540});
  side.showCommon({"fighting_btn", 768, 620});
  side.showCommon({"refurbish_btn", 768, 700});
  // 0.3 seconds is 18 frames at 60 a second, run before the picture because some widget images
  // arrive on later frames.
  world.advance(0.3);
  ASSERT_TRUE(world.driver.screenshot((dir / "widgets.png").string()));
  // This picture is also the baseline for the later ones, so it has to be taken before any popup
  // is dispatched.
  const Picture board0(dir / "widgets.png");
  ASSERT_GT(board0.w, 0) << "the picture reads back";
  auto notBoard = [](std::uint32_t c) { return c != kBoard; };
  for (const auto& [name, face] : faces) {
    // The bounds are used directly as pixel coordinates, which holds only while the screenshot has
    // one pixel per stage point.
    const auto r = face->getBounds(nullptr);
    EXPECT_GT(r.width * r.height, 100.f) << name << " has a size";
    // A placeholder face is a labelled box: most of its area is drawn over the board.
    EXPECT_GT(board0.share(r, notBoard), 0.4) << name << " at " << r.x << "," << r.y;
  }
  // The white captions are drawn in their rows.
  for (float y : {10.f, 170.f, 330.f, 500.f})
    EXPECT_GT(board0.share({20, y, 360, 30}, [](std::uint32_t c) { return c == 0xffffff; }), 0.01) << "caption at " << y;

  auto award = std::make_shared<AwardObject>();
  award->type = 2;
  award->cardId = 102519;
  GameSignals::AwardSignal.dispatch(award);
  world.advance(0.5);
  ASSERT_TRUE(world.driver.screenshot((dir / "award-card.png").string()));
  auto silver = std::make_shared<AwardObject>();
  silver->type = 1;
  silver->gold = 12345;
  silver->exp = 860;
  GameSignals::AwardSignal.dispatch(silver);
  world.advance(0.5);
  ASSERT_TRUE(world.driver.screenshot((dir / "award-silver.png").string()));
  world.driver.tapAt(100, 900);
  world.advance(0.5);

  // The player passes through level 4 first, and the cost and vit are in place before the step to
  // 5, so the show has a rise of one level to present.
  world.player().setLevel(4);
  world.player().totalCost = 48;
  world.player().vit = 60;
  world.player().setLevel(5);
  TutorialProxy::getInstance().delayNewTIDArr.clear();
  UserUpgradeProxy::getInstance().showUserUpgradeFun();
  world.advance(0.8);
  ASSERT_TRUE(world.driver.screenshot((dir / "levelup-animation.png").string()));
  // The 84 frames here follow the 48 already run, so the summary is pictured about 2.2 seconds
  // after the show was asked for.
  world.advance(1.4);
  ASSERT_TRUE(world.driver.screenshot((dir / "levelup-summary.png").string()));
  // Each later picture shows something over the board: a popup or the show changes much of it.
  for (const char* name : {"award-card.png", "award-silver.png", "levelup-animation.png", "levelup-summary.png"}) {
    // Equal sizes are asserted first because the loop below uses one index for both pixel arrays.
    const Picture p(dir / name);
    ASSERT_EQ(p.w, board0.w) << name;
    ASSERT_EQ(p.h, board0.h) << name;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < p.px.size(); ++i) changed += p.px[i] != board0.px[i];
    // At 768 by 1024 there are 786432 pixels, so at least 39322 of them must differ from the
    // baseline.
    EXPECT_GT(double(changed) / p.px.size(), 0.05) << name;
  }
  // The overlay outlives this test's stage, so it is emptied and detached before the world goes.
  side.delSprite();
  CommonButtonView::getInstance()->removeFromParent();
}

}  // namespace
}  // namespace dorvane
