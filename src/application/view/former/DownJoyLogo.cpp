/*
 * Draws the channel's badge from vector shapes, centres it on a white ground and, on showView,
 * fades ground and badge together. The end of the fade detaches the logo and raises
 * openingEndSignal, which makes this the last step of the opening when the logo is used.
 */
#include "application/view/former/DownJoyLogo.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/Quad.h"
#include "engine/vector/VectorCanvas.h"

namespace dorvane {

namespace {

std::shared_ptr<engine::Texture> drawPicture() {
  engine::VectorCanvas canvas(DownJoyLogo::kPictureWidth, DownJoyLogo::kPictureHeight);
  canvas.setFill(0xf08300);
  canvas.drawRoundRect(0, 0, DownJoyLogo::kPictureWidth, DownJoyLogo::kPictureHeight, 40);
  canvas.setFill(0xffffff);
  canvas.drawCircle(80, 80, 44);
  // A smaller disc in the ground colour over the white one leaves a white ring 20 wide, from
  // radius 24 to 44.
  canvas.setFill(0xf08300);
  canvas.drawCircle(80, 80, 24);
  canvas.setFill(0xffffff);
  canvas.drawRoundRect(150, 56, 140, 48, 20);
  return canvas.toTexture();
}

}  // namespace

std::shared_ptr<DownJoyLogo> DownJoyLogo::create() { return std::make_shared<DownJoyLogo>(); }

DownJoyLogo::DownJoyLogo() {
  setName("DownJoyLogo");
  const GameConfig& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  addChild(engine::Quad::create(fw, fh, 0xffffff));
  picture_ = engine::Image::create(drawPicture());
  picture_->setName("downJoyPicture");
  // Centres the unscaled picture: a 960 wide screen puts its left edge at (960 - 320) / 2 = 320.
  // On a screen narrower than 320 the offset turns negative and both sides overflow equally.
  picture_->setPosition((fw - kPictureWidth) / 2, (fh - kPictureHeight) / 2);
  addChild(picture_);
}

void DownJoyLogo::showView() {
  // Only the removal depends on the weak reference; the signal sits outside that check, so the
  // opening still ends if the logo was destroyed first.
  std::weak_ptr<DisplayObject> weak = shared_from_this();
  engine::TweenEngine::getInstance().to(this, 1.0, {engine::tweens::to(engine::tweens::alpha(shared_from_this()), 0)},
                                        {.delay = 1.0, .onComplete = [weak] {
                                           if (auto self = weak.lock()) self->removeFromParent();
                                           GameSignals::openingEndSignal.dispatch();
                                         }});
}

}  // namespace dorvane
