// Containers keep what their children draw while nothing below them changes: a kept subtree is
// not walked again, a change rebuilds only the containers above it, and what is drawn is what a
// full walk of the same tree draws.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureAtlas.h"

using namespace engine;

namespace {

// Every draw with its vertices, to compare two frames.
struct CollectingBackend : RenderBackend {
  struct Call {
    TextureData* texture;
    BlendMode mode;
    bool clip;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Call> calls;
  void beginFrame(int, int, std::uint32_t) override { calls.clear(); }
  void draw(TextureData* t, const SDL_Vertex* v, int n, const int*, int, BlendMode mode, const Rectangle* clip) override {
    calls.push_back({t, mode, clip != nullptr, std::vector<SDL_Vertex>(v, v + n)});
  }
};

struct Frame {
  CollectingBackend backend;
  Painter painter{backend};
  RenderStats draw(Stage& stage) {
    backend.beginFrame(0, 0, 0);
    painter.beginFrame();
    stage.render(painter, stage.transformationMatrix(), 1.0f);
    painter.finishFrame();
    return painter.stats();
  }
};

// The same draws, positions within a thousandth of a pixel, colours within one step. Textures
// are told apart by their place in each scene: 0 none, 1 the main atlas, 2 the other one.
template <typename Place>
void expectSameDraws(const CollectingBackend& a, const CollectingBackend& b, Place placeA, Place placeB) {
  ASSERT_EQ(a.calls.size(), b.calls.size());
  for (std::size_t i = 0; i < a.calls.size(); ++i) {
    const auto& x = a.calls[i];
    const auto& y = b.calls[i];
    EXPECT_EQ(placeA(x.texture), placeB(y.texture)) << "call " << i;
    EXPECT_EQ(x.mode, y.mode) << "call " << i;
    EXPECT_EQ(x.clip, y.clip) << "call " << i;
    ASSERT_EQ(x.vertices.size(), y.vertices.size()) << "call " << i;
    for (std::size_t v = 0; v < x.vertices.size(); ++v) {
      const SDL_Vertex &p = x.vertices[v], &q = y.vertices[v];
      EXPECT_NEAR(p.position.x, q.position.x, 1e-3) << "call " << i << " vertex " << v;
      EXPECT_NEAR(p.position.y, q.position.y, 1e-3) << "call " << i << " vertex " << v;
      EXPECT_FLOAT_EQ(p.tex_coord.x, q.tex_coord.x);
      EXPECT_FLOAT_EQ(p.tex_coord.y, q.tex_coord.y);
      EXPECT_EQ(p.color.r, q.color.r);
      EXPECT_EQ(p.color.g, q.color.g);
      EXPECT_EQ(p.color.b, q.color.b);
      EXPECT_NEAR(p.color.a, q.color.a, 1);
    }
  }
}

// Draws somewhere else each frame without any setter: a kind that cannot be kept.
struct Sparkle : DisplayObject {
  int frame = 0;
  Rectangle getBounds(const DisplayObject*) const override { return {}; }
  void render(Painter& painter, const Matrix& m, float alpha) override {
    const float x = static_cast<float>(frame++ % 50);
    painter.drawQuad(nullptr, m, x, 0, x + 4, 4, QuadColors{}, alpha);
  }
};

std::shared_ptr<TextureAtlas> makeAtlas() {
  auto atlas = std::make_shared<TextureAtlas>(Texture::fromPixels(64, 64, nullptr));
  atlas->addRegion("a", {0, 0, 16, 16});
  atlas->addRegion("b", {16, 0, 16, 16});
  return atlas;
}

// stage > a > (a1 > 10 images, a2 > 10 images), b > 10 images, q (a plain quad)
struct Scene {
  std::shared_ptr<TextureAtlas> atlas = makeAtlas();
  std::shared_ptr<TextureAtlas> other = makeAtlas();
  std::shared_ptr<Stage> stage = Stage::create(768, 1024);
  SpritePtr a = Sprite::create(), a1 = Sprite::create(), a2 = Sprite::create(), b = Sprite::create();
  std::shared_ptr<Quad> q = Quad::create(40, 20, 0x336699);
  std::vector<ImagePtr> images;

  int place(const TextureData* t) const {
    return !t ? 0 : t == atlas->texture()->root().get() ? 1 : t == other->texture()->root().get() ? 2 : 3;
  }

  Scene() {
    stage->addChild(a);
    a->addChild(a1);
    a->addChild(a2);
    stage->addChild(b);
    stage->addChild(q);
    int n = 0;
    for (const SpritePtr& parent : {a1, a2, b})
      for (int i = 0; i < 10; ++i, ++n) {
        auto img = Image::create((n % 7 == 3 ? other : atlas)->getTexture(i % 2 ? "a" : "b"));
        img->setPosition(static_cast<float>(i * 18), static_cast<float>(n / 10 * 20));
        parent->addChild(img);
        images.push_back(img);
      }
    a->setPosition(12.5f, 30);
    a->setScale(1.5f);
    a->setRotation(0.3f);
    a2->setAlpha(0.6f);
    b->setPosition(100, 400);
    b->setBlendMode(BlendMode::Add);
    q->setPosition(5, 700);
  }
};

}  // namespace

TEST(RetainedBatches, AStaticTreeIsNotWalkedAgainAndAMovedChildRebuildsOnlyItsAncestors) {
  Scene s;
  Frame f;
  const RenderStats first = f.draw(*s.stage);
  EXPECT_EQ(first.displayObjects, 3 + 2 + 30);  // a, b, q, a's two sprites and the images
  EXPECT_EQ(first.retainedBuilds, 0) << "a tree that just changed is not kept yet";
  EXPECT_EQ(f.draw(*s.stage).retainedBuilds, 5) << "the stage and the four sprites below it";
  const RenderStats steady = f.draw(*s.stage);
  EXPECT_EQ(steady.displayObjects, 0);
  EXPECT_EQ(steady.retainedBuilds, 0);
  EXPECT_EQ(steady.quads, first.quads);
  EXPECT_EQ(steady.drawCalls, first.drawCalls);

  s.images[3]->setX(s.images[3]->x() + 7);  // inside a1
  const RenderStats moved = f.draw(*s.stage);
  // The stage's children, a's children and a1's: a2 and b are placed from what they kept.
  EXPECT_EQ(moved.displayObjects, 3 + 2 + 10);
  EXPECT_EQ(moved.retainedBuilds, 0);
  EXPECT_EQ(f.draw(*s.stage).retainedBuilds, 3) << "a1, a and the stage";
  EXPECT_EQ(f.draw(*s.stage).displayObjects, 0);
}

TEST(RetainedBatches, KeptSubtreesDrawWhatAFullWalkDrawsAfterEachKindOfChange) {
  const std::vector<std::pair<std::string, std::function<void(Scene&)>>> changes = {
      {"nothing", [](Scene&) {}},
      {"a leaf moves", [](Scene& s) { s.images[14]->setY(33); }},
      {"a container moves and turns", [](Scene& s) { s.a->setRotation(-0.7f), s.a->setX(200); }},
      {"a colour", [](Scene& s) { s.q->setColor(0xff0000); }},
      {"a corner colour", [](Scene& s) { s.q->setVertexColor(2, 0x00ff00); }},
      {"a texture", [](Scene& s) { s.images[25]->setTexture(s.other->getTexture("a")); }},
      {"hidden", [](Scene& s) { s.images[5]->setVisible(false); }},
      {"a sprite hidden", [](Scene& s) { s.a2->setVisible(false); }},
      {"an alpha", [](Scene& s) { s.a->setAlpha(0.25f); }},
      {"a blend mode", [](Scene& s) { s.images[21]->setBlendMode(BlendMode::None); }},
      {"reordered", [](Scene& s) { s.a->setChildIndex(s.a2.get(), 0); }},
      {"removed", [](Scene& s) { s.b->removeChildAt(4); }},
      {"added", [](Scene& s) { s.a1->addChild(Quad::create(3, 3, 0x123456)); }},
      {"resized", [](Scene& s) { s.q->setQuadSize(80, 8); }},
      {"clipped", [](Scene& s) { s.b->setClipRect(Rectangle{0, 0, 50, 10}); }},
      {"filtered", [](Scene& s) { s.a1->setFilter(std::make_shared<GreyscaleFilter>()); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Scene kept, fresh;
    Frame fk, ff;
    for (int i = 0; i < 3; ++i) fk.draw(*kept.stage);  // now drawn from what it keeps
    change(kept);
    change(fresh);
    fk.draw(*kept.stage);
    ff.draw(*fresh.stage);
    auto placeKept = [&](const TextureData* t) { return kept.place(t); };
    auto placeFresh = [&](const TextureData* t) { return fresh.place(t); };
    expectSameDraws(fk.backend, ff.backend, std::function<int(const TextureData*)>(placeKept),
                    std::function<int(const TextureData*)>(placeFresh));
    // And once the changed parts are kept again.
    fk.draw(*kept.stage);
    fk.draw(*kept.stage);
    expectSameDraws(fk.backend, ff.backend, std::function<int(const TextureData*)>(placeKept),
                    std::function<int(const TextureData*)>(placeFresh));
  }
}

TEST(RetainedBatches, AShownAgainChildIsDrawnAndAnObjectThatMovesByItselfKeepsItsContainerWalked) {
  Scene s;
  Frame f;
  s.a2->setVisible(false);
  for (int i = 0; i < 3; ++i) f.draw(*s.stage);
  const long hidden = f.draw(*s.stage).quads;
  s.a2->setVisible(true);
  EXPECT_EQ(f.draw(*s.stage).quads, hidden + 10);

  auto sparkle = std::make_shared<Sparkle>();
  s.b->addChild(sparkle);
  for (int i = 0; i < 3; ++i) f.draw(*s.stage);
  // b and the stage above it are walked each frame; a, kept, is placed as one.
  EXPECT_EQ(f.draw(*s.stage).displayObjects, 3 + 11);
  // And it is drawn where it is now, not where it was when first seen.
  f.draw(*s.stage);
  auto sparkleX = [&] {
    for (const auto& c : f.backend.calls)
      if (!c.texture && c.mode == BlendMode::Add) return c.vertices.front().position.x;
    return -1.0f;
  };
  const float before = sparkleX();
  f.draw(*s.stage);
  EXPECT_FLOAT_EQ(sparkleX(), before + 1);
}

TEST(RetainedBatches, AKeptContainerMovedOrFadedBackAndForthIsDrawnAsItStandsEachFrame) {
  // a keeps its vertices as placed last; each state is drawn from them or placed anew, and
  // must match a first, full walk of a scene in the same state.
  const std::vector<std::function<void(Scene&)>> states = {
      [](Scene& s) { s.a->setX(200); },
      [](Scene& s) { s.a->setX(12.5f); },
      [](Scene& s) { s.a->setX(200); },
      [](Scene& s) { s.a->setAlpha(0.25f); },
      [](Scene& s) { s.a->setAlpha(1.0f); },
      [](Scene& s) { s.a->setAlpha(1.0f); },
      [](Scene& s) { s.a->setAlpha(0.25f); },
      // The mode in force above kept runs of no mode of their own: drawn in each mode it takes.
      [](Scene& s) { s.a->setBlendMode(BlendMode::Add); },
      [](Scene& s) { s.a->setX(40); },
      [](Scene& s) { s.a->setBlendMode(BlendMode::Auto); },
      [](Scene& s) { s.a->setBlendMode(BlendMode::None); },
      [](Scene& s) { s.a->setBlendMode(BlendMode::Auto); },
  };
  Scene kept;
  Frame fk;
  for (int i = 0; i < 3; ++i) fk.draw(*kept.stage);
  for (std::size_t i = 0; i < states.size(); ++i) {
    SCOPED_TRACE(i);
    Scene fresh;
    Frame ff;
    for (std::size_t j = 0; j <= i; ++j) states[j](fresh);
    states[i](kept);
    fk.draw(*kept.stage);
    ff.draw(*fresh.stage);
    auto placeKept = [&](const TextureData* t) { return kept.place(t); };
    auto placeFresh = [&](const TextureData* t) { return fresh.place(t); };
    expectSameDraws(fk.backend, ff.backend, std::function<int(const TextureData*)>(placeKept),
                    std::function<int(const TextureData*)>(placeFresh));
  }
}

namespace {

constexpr double kStep = 0.05;  // one frame of a clip at 20 fps

std::shared_ptr<TextureAtlas> clipAtlas() {
  auto atlas = std::make_shared<TextureAtlas>(Texture::fromPixels(64, 64, nullptr));
  for (int i = 0; i < 4; ++i)
    atlas->addRegion("f" + std::to_string(i), {static_cast<float>(i * 16), 0, 16, 16});
  atlas->addRegion("wide", {0, 16, 32, 16});
  return atlas;
}

// stage > hud (picture, clips[0], bar, clips[1]), box > row > clips[2] (kept two containers
// deep), and clips[3], whose frames differ in size and atlas, last on the stage.
struct ClipScene {
  std::shared_ptr<TextureAtlas> atlas = clipAtlas();
  std::shared_ptr<TextureAtlas> other = clipAtlas();
  std::shared_ptr<Stage> stage = Stage::create(768, 1024);
  SpritePtr hud = Sprite::create(), box = Sprite::create(), row = Sprite::create();
  ImagePtr picture = Image::create(atlas->getTexture("wide"));
  std::shared_ptr<Quad> bar = Quad::create(30, 4, 0x80ff80);
  std::vector<MovieClipPtr> clips;

  int place(const TextureData* t) const {
    return !t ? 0 : t == atlas->texture()->root().get() ? 1 : t == other->texture()->root().get() ? 2 : 3;
  }
  MovieClipPtr strip(int first) const {
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(atlas->getTexture("f" + std::to_string((first + i) % 4)));
    return MovieClip::create(frames, 20);
  }
  void advance() {
    for (auto& c : clips) c->advanceTime(kStep);
  }

  ClipScene() {
    clips = {strip(0), strip(1), strip(2),
             MovieClip::create({atlas->getTexture("f0"), atlas->getTexture("f1"), atlas->getTexture("wide"),
                                other->getTexture("f1"), other->getTexture("f2")},
                               20)};
    stage->addChild(hud);
    hud->addChild(picture);
    hud->addChild(clips[0]);
    hud->addChild(bar);
    hud->addChild(clips[1]);
    stage->addChild(box);
    box->addChild(row);
    row->addChild(clips[2]);
    stage->addChild(clips[3]);
    hud->setPosition(10, 20);
    clips[0]->setPosition(40, 0);
    bar->setPosition(0, 20);
    clips[1]->setPosition(70, 5);
    clips[1]->setScale(2);
    box->setPosition(300, 200);
    box->setScale(1.5f);
    box->setRotation(0.2f);
    row->setAlpha(0.5f);
    clips[2]->setPosition(12.5f, 3);
    clips[3]->setPosition(500, 600);
  }
};

using ClipOp = std::function<void(ClipScene&)>;

// Each frame the clips advance, then ops[i] runs, and the frame is drawn; every frame must draw
// what a first walk of a new scene brought to the same state draws. Returns each frame's figures.
std::vector<RenderStats> expectEachFrameAsDrawnAfresh(const std::vector<ClipOp>& ops) {
  ClipScene kept;
  Frame fk;
  std::vector<RenderStats> stats;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    kept.advance();
    ops[i](kept);
    stats.push_back(fk.draw(*kept.stage));
    ClipScene fresh;
    Frame ff;
    for (std::size_t j = 0; j <= i; ++j) {
      fresh.advance();
      ops[j](fresh);
    }
    ff.draw(*fresh.stage);
    auto placeKept = [&](const TextureData* t) { return kept.place(t); };
    auto placeFresh = [&](const TextureData* t) { return fresh.place(t); };
    expectSameDraws(fk.backend, ff.backend, std::function<int(const TextureData*)>(placeKept),
                    std::function<int(const TextureData*)>(placeFresh));
  }
  return stats;
}

}  // namespace

TEST(RetainedBatches, ClipsChangingFrameLeaveTheirContainersKeptAndDrawWhatAFullWalkDraws) {
  const ClipOp nothing = [](ClipScene&) {};
  // The clip whose frames change size and atlas paused: only frames of one shape change.
  std::vector<ClipOp> ops = {[](ClipScene& s) { s.clips[3]->pause(); }};
  ops.resize(12, nothing);
  const auto stats = expectEachFrameAsDrawnAfresh(ops);
  for (std::size_t i = 3; i < stats.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stats[i].displayObjects, 0) << "no object walked: the clips' quads are patched where they are kept";
    EXPECT_EQ(stats[i].retainedBuilds, 0);
  }
}

TEST(RetainedBatches, AClipKeptInASlotIsDrawnAsAFullWalkDrawsItAfterEachKindOfChange) {
  const ClipOp nothing = [](ClipScene&) {};
  auto at = [&](std::vector<std::pair<std::size_t, ClipOp>> changes) {
    std::vector<ClipOp> ops(10, nothing);  // frames 0-2: drawn anew, kept, drawn from what is kept
    for (auto& [frame, op] : changes) ops[frame] = op;
    return ops;
  };
  const std::vector<std::pair<std::string, std::vector<ClipOp>>> cases = {
      {"frames only, one clip changing size and atlas", at({})},
      {"a clip moved", at({{3, [](ClipScene& s) { s.clips[0]->setX(47); }}})},
      {"a clip two containers deep moved", at({{3, [](ClipScene& s) { s.clips[2]->setY(-6); }}})},
      {"their container moved", at({{3, [](ClipScene& s) { s.hud->setX(90); }}})},
      {"a sibling moved", at({{3, [](ClipScene& s) { s.picture->setX(3); }}})},
      {"a sibling's colour", at({{3, [](ClipScene& s) { s.bar->setColor(0xff0000); }}})},
      {"a clip added",
       at({{3, [](ClipScene& s) { s.hud->addChildAt(s.strip(3), 2); }}})},
      {"a clip removed", at({{3, [](ClipScene& s) { s.hud->removeChild(s.clips[1]); }}})},
      {"a clip hidden, then shown after changing frame while hidden",
       at({{3, [](ClipScene& s) { s.clips[0]->setVisible(false); }},
           {7, [](ClipScene& s) { s.clips[0]->setVisible(true); }}})},
      {"a clip faded", at({{3, [](ClipScene& s) { s.clips[1]->setAlpha(0.3f); }}})},
      {"their container faded", at({{3, [](ClipScene& s) { s.row->setAlpha(0.9f); }}})},
      {"a clip paused, then put on another frame",
       at({{3, [](ClipScene& s) { s.clips[0]->pause(); }}, {6, [](ClipScene& s) { s.clips[0]->setCurrentFrame(2); }}})},
      {"a clip stopped, then played", at({{3, [](ClipScene& s) { s.clips[1]->stop(); }},
                                          {6, [](ClipScene& s) { s.clips[1]->play(); }}})},
      {"a clip given a texture of its own",
       at({{3, [](ClipScene& s) { s.clips[0]->setTexture(s.other->getTexture("f2")); }}})},
      {"a frame added to a clip",
       at({{3, [](ClipScene& s) { s.clips[2]->addFrame(s.atlas->getTexture("wide")); }}})},
      {"a clip's blend mode", at({{3, [](ClipScene& s) { s.clips[0]->setBlendMode(BlendMode::Add); }}})},
      {"a clip filtered", at({{3, [](ClipScene& s) { s.clips[1]->setFilter(std::make_shared<GreyscaleFilter>()); }}})},
  };
  for (const auto& [name, ops] : cases) {
    SCOPED_TRACE(name);
    expectEachFrameAsDrawnAfresh(ops);
  }
}

// A kept container hands the runs between its first and its last to the backend in one call, in
// their order, with the clips among them at the frames they show.
TEST(RetainedBatches, AKeptContainersRunsBetweenItsFirstAndLastGoToTheBackendInOneCall) {
  struct RunsBackend : RenderBackend {
    int draws = 0, runCalls = 0;
    std::vector<TextureData*> order;
    std::vector<float> clipU;  // the first u of the clip's quad, each frame
    TextureData* clipRoot = nullptr;
    void beginFrame(int, int, std::uint32_t) override { order.clear(); }
    void draw(TextureData* t, const SDL_Vertex* v, int, const int*, int, BlendMode, const Rectangle*) override {
      ++draws;
      order.push_back(t);
      if (t == clipRoot) clipU.push_back(v[0].tex_coord.x);
    }
    void drawRuns(const Run* runs, int count, const int*, const Rectangle*) override {
      ++runCalls;
      for (int i = 0; i < count; ++i) {
        order.push_back(runs[i].texture);
        if (runs[i].texture == clipRoot) clipU.push_back(runs[i].vertices[0].tex_coord.x);
      }
    }
  };
  auto stage = Stage::create(200, 200);
  std::vector<std::shared_ptr<TextureAtlas>> atlases{makeAtlas(), makeAtlas(), makeAtlas()};
  auto box = Sprite::create();
  for (int i = 0; i < 6; ++i) {
    auto img = Image::create(atlases[static_cast<std::size_t>(i % 2)]->getTexture("a"));
    img->setX(static_cast<float>(i * 20));
    box->addChild(img);
  }
  auto clip = MovieClip::create({atlases[2]->getTexture("a"), atlases[2]->getTexture("b")}, 60);
  clip->setY(40);
  box->addChildAt(clip, 3);
  stage->addChild(box);
  RunsBackend backend;
  backend.clipRoot = atlases[2]->texture()->root().get();
  Painter painter(backend);
  std::vector<TextureData*> first;
  for (int frame = 0; frame < 5; ++frame) {
    clip->advanceTime(1.0 / 60.0);
    backend.beginFrame(200, 200, 0);
    painter.beginFrame();
    stage->render(painter, stage->transformationMatrix(), 1.0f);
    painter.finishFrame();
    if (frame == 0) first = backend.order;
  }
  EXPECT_EQ(backend.order, first) << "the same runs in the same order";
  EXPECT_EQ(backend.order.size(), 7u);
  EXPECT_GE(backend.runCalls, 2) << "steady frames hand their middle runs over at once";
  ASSERT_EQ(backend.clipU.size(), 5u);
  for (std::size_t f = 1; f < 5; ++f) EXPECT_NE(backend.clipU[f], backend.clipU[f - 1]) << "the clip's frame, patched";
}
