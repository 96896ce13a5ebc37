/*
 * Builds a full-screen picture from vector shapes at construction and, when showView is called,
 * fades the whole container as one. The end of that fade takes the logo off its parent and raises
 * openingEndSignal, so whoever shows this logo must leave the signal to it.
 */
#include "application/view/former/BaiDuLogo.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/Quad.h"
#include "engine/vector/VectorCanvas.h"

namespace dorvane {

namespace {

std::shared_ptr<engine::Texture> drawPicture() {
  const float w = BaiDuLogo::kPictureWidth, h = BaiDuLogo::kPictureHeight;
  engine::VectorCanvas canvas(BaiDuLogo::kPictureWidth, BaiDuLogo::kPictureHeight);
  canvas.setFill(0xffffff);
  canvas.drawRect(0, 0, w, h);
  canvas.setFill(0x2932e1);
  canvas.drawEllipse(w / 2, h * 0.55f, 70, 60);
  // The squared offset picks the height: 35 * 35 = 1225 is under 2000, so the inner two ellipses
  // sit 110 above the big one's centre, while 90 * 90 = 8100 puts the outer two only 60 above.
  for (float dx : {-90.0f, -35.0f, 35.0f, 90.0f})
    canvas.drawEllipse(w / 2 + dx, h * 0.55f - (dx * dx < 2000 ? 110 : 60), 26, 34);
  return canvas.toTexture();
}

}  // namespace

std::shared_ptr<BaiDuLogo> BaiDuLogo::create() { return std::make_shared<BaiDuLogo>(); }

BaiDuLogo::BaiDuLogo() {
  setName("BaiDuLogo");
  const GameConfig& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  addChild(engine::Quad::create(fw, fh, 0xffffff));
  picture_ = engine::Image::create(drawPicture());
  picture_->setName("baiDuPicture");
  // Each axis has its own factor, so proportions are not kept: a 768 x 1536 screen gives 2 across
  // and 3 down.
  picture_->setScaleX(fw / kPictureWidth);
  picture_->setScaleY(fh / kPictureHeight);
  addChild(picture_);
}

void BaiDuLogo::showView() {
  // The completion callback locks a weak reference for the removal only; the signal is raised even
  // when the logo is already gone.
  std::weak_ptr<DisplayObject> weak = shared_from_this();
  engine::TweenEngine::getInstance().to(this, 0.5, {engine::tweens::to(engine::tweens::alpha(shared_from_this()), 0)},
                                        {.delay = 2.5, .onComplete = [weak] {
                                           if (auto self = weak.lock()) self->removeFromParent();
                                           GameSignals::openingEndSignal.dispatch();
                                         }});
}

}  // namespace dorvane
