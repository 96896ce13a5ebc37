/*
 * Builds a small display tree under one root sprite on the application's stage, then keeps it
 * moving from the frame signal. The constructor does all the setup: it adds the background first
 * and the rest over it, and skips an atlas whose files are not there. The per-frame handler then
 * advances the clip and moves the quad.
 */
#include "app/TestScene.h"

#include <cmath>
#include <cstdio>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Application.h"

namespace dorvane_app {

namespace {
std::shared_ptr<engine::TextureAtlas> loadAtlas(const std::string& path) {
  auto& fs = engine::FileSystem::getInstance();
  auto png = fs.readApp(path + ".png");
  auto xml = fs.readApp(path + ".xml");
  // An atlas needs both its picture and its XML; lacking either, the caller gets null and leaves
  // that part out.
  if (!png || !xml) {
    std::fprintf(stderr, "test scene: missing %s\n", path.c_str());
    return nullptr;
  }
  return std::make_shared<engine::TextureAtlas>(engine::Texture::fromBytes(*png), *xml);
}
}  // namespace

TestScene::TestScene(engine::Application& app) : root_(engine::Sprite::create()) {
  using namespace engine;
  app.stage()->addChild(root_);
  auto& fs = FileSystem::getInstance();
  if (auto bg = fs.readApp("res/bg/test_bg.png")) {
    if (auto t = Texture::fromBytes(*bg)) root_->addChild(Image::create(t));
  } else {
    root_->addChild(Quad::create(768, 1024, 0x203040));
  }

  if (auto atlas = loadAtlas("res/ui/testscene")) {
    float x = 40, y = 120;
    for (const auto& name : atlas->getNames()) {
      auto img = Image::create(atlas->getTexture(name));
      img->setName(name);
      img->setPosition(x, y);
      root_->addChild(img);
      x += img->width() + 20;
      // The wrap comes after the image that carries x past 600. Images 100 wide start at 40, 160,
      // 280, 400 and 520; x is then 640, so the sixth starts a row 220 lower.
      if (x > 600) x = 40, y += 220;
    }
  }

  std::shared_ptr<MovieClip> clip;
  if (auto clips = loadAtlas("res/ui/testclip")) {
    clip = MovieClip::create(clips->getTextures(""), 8);
    clip->setName("test_clip");
    clip->setPosition(352, 700);
    root_->addChild(clip);
  }

  auto title = TextField::create(768, 60, "镖局风云 · Dorvane", "", 36, 0xffe090);
  title->setName("title_txt");
  title->setPosition(0, 30);
  root_->addChild(title);

  auto mover = Quad::create(40, 40, 0xff6040);
  mover->setName("mover");
  mover->setPosition(40, 880);
  root_->addChild(mover);

  // Weak references keep the handler from owning the clip or the quad. Without a clip atlas the
  // pointer is empty, lock() fails and that step is skipped.
  std::weak_ptr<MovieClip> weakClip = clip;
  std::weak_ptr<Quad> weakMover = mover;
  double t = 0;
  frame_ = app.frameSignal.add([weakClip, weakMover, t](double dt) mutable {
    t += dt;
    if (auto c = weakClip.lock()) c->advanceTime(dt);
    // x is 40 at t = 0, 728 at t = pi and 40 again at 2 pi; at 728 the 40 wide quad ends at 768,
    // the background's right edge.
    if (auto m = weakMover.lock()) m->setX(40 + 344 * (1 - std::cos(t)));
  });
}

}  // namespace dorvane_app
