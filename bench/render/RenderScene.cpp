/*
 * Builds the display tree for one benchmark scene and reports the figures that scene is expected
 * to give. The constructor creates the stage, and one builder hangs rows or boxes of images and
 * text fields under it. Image scenes take their pictures from atlases painted in memory, while the
 * text and battle scenes first need a font file. If there is none, the builder leaves the stage
 * empty and sets the error text, so callers check ok() before drawing. The expected quad counts
 * are written by hand, so they must change together with the builders.
 */
#include "bench/render/RenderScene.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/display/FontRegistry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace dorvane::bench {

namespace {

constexpr int kAtlasSize = 512;
constexpr int kTile = 48;
// Integer division leaves a 32-pixel strip at the right and bottom that no region covers. The
// regions are tile_0 to tile_99, which is why the builders take their indices modulo 100.
constexpr int kTilesPerRow = kAtlasSize / kTile;  // 10 x 10 regions

// Labels like the ones on the game's buttons and name plates: Chinese, Latin and mixed.
// Battle: background 1, hand boxes 5 x (frame, face), opponents 5 x (portrait, bar, fill),
// 20 effect clips, 30 one-line text fields.
constexpr int kBattleQuads = 1 + 10 + 15 + 20 + 30;

constexpr const char* kLabels[] = {"镖局",       "Lv.35",      "金币 12,800", "押镖中…", "Escort",
                                   "张三丰",     "确定",       "VIP 5",       "体力 80/120", "Rank #12"};

}  // namespace

RenderScene::RenderScene(SceneKind kind) : stage_(engine::Stage::create(kStageWidth, kStageHeight, 0x203040)) {
  switch (kind) {
    // 40 rows of 50 give the 2000 quads quadCount() reports. With steps of 14 and 24 the 48-pixel
    // tiles overlap, and the last one ends at 49 * 14 + 48 = 734 by 39 * 24 + 48 = 984, inside the
    // stage.
    case SceneKind::OneAtlas: buildImages(40, 50, 1, 14, 24); break;
    case SceneKind::FourAtlases: buildImages(10, 20, 4, 36, 96); break;
    case SceneKind::Text: buildTexts(); break;
    case SceneKind::Battle: buildBattle(); break;
  }
}

void RenderScene::advance(double seconds) {
  for (auto& clip : clips_) clip->advanceTime(seconds);
}

const char* RenderScene::name(SceneKind kind) {
  switch (kind) {
    case SceneKind::OneAtlas: return "one_atlas_2000_images";
    case SceneKind::FourAtlases: return "four_atlases_200_images";
    case SceneKind::Text: return "text_100_fields";
    case SceneKind::Battle: return "battle";
  }
  return "?";
}

int RenderScene::quadCount(SceneKind kind) {
  switch (kind) {
    case SceneKind::OneAtlas: return 2000;
    case SceneKind::FourAtlases: return 200;
    case SceneKind::Text: return 100;
    case SceneKind::Battle: return kBattleQuads;
  }
  return 0;
}

int RenderScene::textureRuns(SceneKind kind) {
  switch (kind) {
    case SceneKind::OneAtlas: return 1;
    case SceneKind::FourAtlases: return 200;  // the atlas changes with every image
    case SceneKind::Text: return 100;         // each field has its own picture
    // A negative value makes TargetSummary leave out the comparison of draw calls with runs.
    case SceneKind::Battle: return -1;
  }
  return 0;
}

std::string RenderScene::fontPath() {
  // With an error code, is_regular_file returns false on a file system error instead of throwing,
  // so the search moves on to the next candidate.
  std::error_code ec;
  if (const char* app = std::getenv("DORVANE_APP_DIR")) {
    std::filesystem::path p = std::filesystem::path(app) / "fonts" / "default.ttc";
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  const std::filesystem::path system = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (std::filesystem::is_regular_file(system, ec)) return system.string();
  return {};
}

std::shared_ptr<engine::TextureAtlas> RenderScene::makeAtlas(int seed) {
  // Opaque tiles of varying colour with a transparent gutter, so the software renderer blends
  // real pixels rather than skipping empty ones.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  for (int y = 0; y < kAtlasSize; ++y)
    for (int x = 0; x < kAtlasSize; ++x) {
      const int tx = x / kTile, ty = y / kTile;
      // The gutter is the first column and first row of each tile, so it lies inside the region
      // and every image carries a transparent left and top edge.
      const bool gutter = x % kTile == 0 || y % kTile == 0;
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kAtlasSize + x) * 4];
      // The seed tints each atlas differently. The sum can pass 255 and the cast then wraps: tx 9
      // with seed 3 gives 370, stored as 114.
      p[0] = static_cast<std::uint8_t>(40 + tx * 20 + seed * 50);
      p[1] = static_cast<std::uint8_t>(40 + ty * 20);
      p[2] = static_cast<std::uint8_t>(200 - seed * 40);
      p[3] = gutter ? 0 : 255;
    }
  auto atlas = std::make_shared<engine::TextureAtlas>(engine::Texture::fromPixels(kAtlasSize, kAtlasSize, px.data()));
  // Regions are numbered row by row: tile_23 starts at x = 3 * 48 = 144 and y = 2 * 48 = 96.
  for (int i = 0; i < kTilesPerRow * kTilesPerRow; ++i)
    atlas->addRegion("tile_" + std::to_string(i),
                     {static_cast<float>(i % kTilesPerRow * kTile), static_cast<float>(i / kTilesPerRow * kTile),
                      static_cast<float>(kTile), static_cast<float>(kTile)});
  return atlas;
}

void RenderScene::buildImages(int rows, int perRow, int numAtlases, float stepX, float stepY) {
  std::vector<std::shared_ptr<engine::TextureAtlas>> atlases;
  for (int a = 0; a < numAtlases; ++a) atlases.push_back(makeAtlas(a));
  // Rows in sprites, as screens group their pieces: the walk crosses containers too.
  int n = 0;
  for (int r = 0; r < rows; ++r) {
    auto row = engine::Sprite::create();
    row->setY(static_cast<float>(r) * stepY);
    for (int i = 0; i < perRow; ++i, ++n) {
      // n keeps counting across rows, so neighbours differ in atlas even where one row ends and
      // the next begins. With four atlases and 20 per row, image 19 uses atlas 3 and image 20 uses
      // atlas 0.
      const auto& atlas = atlases[static_cast<std::size_t>(n % numAtlases)];
      auto img = engine::Image::create(atlas->getTexture("tile_" + std::to_string(n % 100)));
      img->setX(static_cast<float>(i) * stepX);
      row->addChild(img);
    }
    stage_->addChild(row);
  }
}

void RenderScene::buildTexts() {
  const std::string font = fontPath();
  if (font.empty()) {
    error_ = "no font: neither $DORVANE_APP_DIR/fonts/default.ttc nor the wqy-microhei font exists";
    return;
  }
  // Set before the first field is created, since the fields below are given no font path of their
  // own.
  engine::FontRegistry::getInstance().setDefaultFont(font);
  // 20 * 5 must stay equal to the 100 that quadCount() and textureRuns() return for this scene.
  constexpr int kRows = 20, kPerRow = 5;
  int n = 0;
  for (int r = 0; r < kRows; ++r) {
    auto row = engine::Sprite::create();
    row->setY(static_cast<float>(r) * 50);
    for (int i = 0; i < kPerRow; ++i, ++n) {
      auto tf = engine::TextField::create(140, 36, kLabels[n % std::size(kLabels)], "", 20, 0xffe0a0);
      tf->setX(static_cast<float>(i) * 150);
      row->addChild(tf);
    }
    stage_->addChild(row);
  }
}

// Builds the fixed battle picture in four groups: background, opponents, hand and effects. The
// pieces must add up to kBattleQuads; its 30 text fields are 10 for the opponents, 10 for the hand
// and 10 floating notes.
void RenderScene::buildBattle() {
  const std::string font = fontPath();
  if (font.empty()) {
    error_ = "no font: neither $DORVANE_APP_DIR/fonts/default.ttc nor the wqy-microhei font exists";
    return;
  }
  engine::FontRegistry::getInstance().setDefaultFont(font);
  auto units = makeAtlas(0), effects = makeAtlas(1), ground = makeAtlas(2);
  auto tile = [](const std::shared_ptr<engine::TextureAtlas>& a, int i) { return a->getTexture("tile_" + std::to_string(i % 100)); };
  auto text = [](const std::string& s, int size, std::uint32_t color) {
    return engine::TextField::create(120, static_cast<float>(size + 8), s, "", size, color);
  };
  auto background = engine::Image::create(engine::Texture::fromTexture(ground->texture(), {0, 0, 512, 512}));
  // Doubling the 512-pixel atlas picture gives 1024 x 1024, enough to cover the 768 x 1024 stage.
  background->setScale(2.0f);
  stage_->addChild(background);

  // The opponents across the top: portrait, life bar and its fill, name and life.
  auto enemies = engine::Sprite::create();
  for (int i = 0; i < 5; ++i) {
    auto box = engine::Sprite::create();
    box->setPosition(20.0f + i * 150.0f, 60);
    box->addChild(engine::Image::create(tile(units, 10 + i)));
    auto bar = engine::Image::create(tile(units, 90));
    bar->setPosition(0, 52);
    bar->setScaleY(0.2f);
    box->addChild(bar);
    auto fill = engine::Image::create(tile(units, 91));
    fill->setPosition(0, 52);
    // The scale runs from 0.2 for the first opponent to 0.8 for the last. setScaleY has to follow,
    // so that the fill ends with the same 0.2 height as the bar.
    fill->setScale(0.2f + 0.15f * i);
    fill->setScaleY(0.2f);
    box->addChild(fill);
    auto name = text(kLabels[i], 16, 0xffffff);
    name->setPosition(0, 66);
    box->addChild(name);
    auto life = text(std::to_string(1200 - i * 130) + "/1200", 14, 0x80ff80);
    life->setPosition(0, 86);
    box->addChild(life);
    enemies->addChild(box);
  }
  stage_->addChild(enemies);

  // The player's hand along the bottom: a framed face, name and level.
  auto hand = engine::Sprite::create();
  hand->setY(820);
  for (int i = 0; i < 5; ++i) {
    auto box = engine::Sprite::create();
    box->setX(20.0f + i * 150.0f);
    auto frame = engine::Image::create(tile(units, 50 + i));
    // The frame becomes 48 * 2.5 = 120 pixels wide and the face 96, so an offset of 12 centres the
    // face. The name at 124 then starts just below the frame.
    frame->setScale(2.5f);
    box->addChild(frame);
    auto face = engine::Image::create(tile(units, 20 + i));
    face->setPosition(12, 12);
    face->setScale(2.0f);
    box->addChild(face);
    // Labels 5 to 9 go to the hand, as the opponents already use 0 to 4.
    auto name = text(kLabels[(i + 5) % std::size(kLabels)], 18, 0xffe0a0);
    name->setPosition(0, 124);
    box->addChild(name);
    auto level = text("Lv." + std::to_string(20 + i), 14, 0xffffff);
    level->setPosition(0, 148);
    box->addChild(level);
    hand->addChild(box);
  }
  stage_->addChild(hand);

  // Effects playing over the field, and the numbers and notes that float with them.
  auto field = engine::Sprite::create();
  field->setY(250);
  for (int i = 0; i < 20; ++i) {
    std::vector<std::shared_ptr<engine::Texture>> frames;
    // Each clip starts three tiles after the previous one, so neighbouring clips share five of
    // their eight frames. The last clip uses tiles 57 to 64.
    for (int f = 0; f < 8; ++f) frames.push_back(tile(effects, i * 3 + f));
    auto clip = engine::MovieClip::create(std::move(frames), 60);
    clip->setPosition(30.0f + (i % 5) * 150.0f, (i / 5) * 120.0f);
    // Different starting frames keep the clips out of step: clip 3 starts on frame 3, clip 11
    // again on frame 3.
    clip->setCurrentFrame(i % 8);
    clip->play();
    field->addChild(clip);
    // advance() reaches the clips through this list, so a clip added only to the field would not
    // be moved on by it.
    clips_.push_back(clip);
  }
  for (int i = 0; i < 10; ++i) {
    // Odd notes show a loss in red, from -317 for i = 1 to -453 for i = 9; even ones repeat one
    // yellow label.
    auto note = text(i % 2 ? "-" + std::to_string(300 + i * 17) : "暴击 Critical", 20, i % 2 ? 0xff4040 : 0xffff40);
    note->setPosition(40.0f + (i % 5) * 150.0f, 30.0f + (i / 5) * 240.0f);
    field->addChild(note);
  }
  stage_->addChild(field);
}

}  // namespace dorvane::bench
