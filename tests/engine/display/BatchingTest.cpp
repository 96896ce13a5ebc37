/*
 * Builds small stages, renders each one through a Painter into a CountingBackend and compares the
 * draw calls reported with the number expected. makeAtlas supplies the shared textures and Frame
 * runs the render sequence. Images that follow one another with the same texture, clip and blend
 * mode should share a call, and a change in one of these should start another.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureAtlas.h"

using namespace engine;

namespace {

// Each call makes a new texture, so regions of two atlases from here never share one, while "a"
// and "b" of one atlas do.
std::shared_ptr<TextureAtlas> makeAtlas() {
  auto tex = Texture::fromPixels(64, 64, nullptr);
  auto atlas = std::make_shared<TextureAtlas>(tex);
  atlas->addRegion("a", {0, 0, 16, 16});
  atlas->addRegion("b", {16, 0, 16, 16});
  return atlas;
}

struct Frame {
  // Must stay above painter: members are initialised in declaration order, and painter is built
  // from backend.
  CountingBackend backend;
  Painter painter{backend};
  RenderStats draw(Stage& stage) {
    painter.beginFrame();
    stage.render(painter, stage.transformationMatrix(), 1.0f);
    // The stats are read only after finishFrame, so they cover the whole frame.
    painter.finishFrame();
    return painter.stats();
  }
};

}  // namespace

TEST(Batching, ImagesOfOneAtlasGoOutAsOneDrawCall) {
  auto atlas = makeAtlas();
  Stage stage(768, 1024);
  for (int i = 0; i < 500; ++i) {
    auto img = Image::create(atlas->getTexture(i % 2 ? "a" : "b"));
    // A grid of 40 columns in 16-pixel steps: i = 499 gives column 19, row 12, so (304, 192). All
    // 500 images lie inside the stage.
    img->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 16);
    stage.addChild(img);
  }
  Frame f;
  auto s = f.draw(stage);
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.quads, 500);
}

TEST(Batching, AlternatingTwoAtlasesGivesOneDrawPerImage) {
  auto a1 = makeAtlas(), a2 = makeAtlas();
  Stage stage(768, 1024);
  const int n = 20;
  // Odd i takes a1 and even i takes a2, so no two neighbours share a texture and nothing can be
  // merged: 20 images, 20 calls.
  for (int i = 0; i < n; ++i) stage.addChild(Image::create((i % 2 ? a1 : a2)->getTexture("a")));
  Frame f;
  EXPECT_EQ(f.draw(stage).drawCalls, n);
}

TEST(Batching, AClipRectangleOrABlendChangeSplitsABatch) {
  auto atlas = makeAtlas();
  struct Case {
    const char* name;
    std::function<void(Stage&)> build;
    long calls;
  };
  std::vector<Case> cases = {
      {"clip in the middle",
       [&](Stage& s) {
         s.addChild(Image::create(atlas->getTexture("a")));
         auto clipped = Sprite::create();
         // All three images use the same texture, so only the clip can split them: unclipped,
         // clipped, unclipped makes 3.
         clipped->setClipRect(Rectangle{0, 0, 100, 100});
         clipped->addChild(Image::create(atlas->getTexture("a")));
         s.addChild(clipped);
         s.addChild(Image::create(atlas->getTexture("a")));
       },
       3},
      {"add blend in the middle",
       [&](Stage& s) {
         s.addChild(Image::create(atlas->getTexture("a")));
         auto add = Image::create(atlas->getTexture("a"));
         add->setBlendMode(BlendMode::Add);
         s.addChild(add);
         s.addChild(Image::create(atlas->getTexture("a")));
       },
       3},
      {"two sprites with the same clip share a batch",
       [&](Stage& s) {
         for (int i = 0; i < 2; ++i) {
           // Two separate sprites with equal rectangles: the clip has to be compared by value for
           // this to give 1.
           auto clipped = Sprite::create();
           clipped->setClipRect(Rectangle{0, 0, 100, 100});
           clipped->addChild(Image::create(atlas->getTexture("a")));
           s.addChild(clipped);
         }
       },
       1},
      {"untextured quads batch together", [&](Stage& s) {
         for (int i = 0; i < 5; ++i) s.addChild(Quad::create(10, 10, 0xff0000));
       }, 1},
      {"an invisible or fully clipped child draws nothing",
       [&](Stage& s) {
         auto hidden = Image::create(atlas->getTexture("a"));
         hidden->setVisible(false);
         s.addChild(hidden);
         auto clipped = Sprite::create();
         clipped->setClipRect(Rectangle{0, 0, 0, 0});
         clipped->addChild(Image::create(atlas->getTexture("a")));
         s.addChild(clipped);
       },
       0},
  };
  for (auto& c : cases) {
    Stage stage(768, 1024);
    c.build(stage);
    Frame f;
    EXPECT_EQ(f.draw(stage).drawCalls, c.calls) << c.name;
  }
}
