/*
 * One shared marker picture that bobs up and down by a frame listener: play() loads the picture
 * and starts the motion, step() moves it, delpanel() stops it.
 */
#include "application/view/ui/components/bright/TBiaoJi.h"

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/display/Image.h"
#include "engine/event/Event.h"

namespace dorvane {

TBiaoJi::TBiaoJi(Token) {
  setName("TBiaoJi");
  setTouchable(false);
}

std::shared_ptr<TBiaoJi> TBiaoJi::shared() {
  static const std::shared_ptr<TBiaoJi> marker = std::make_shared<TBiaoJi>(Token{});
  return marker;
}

TBiaoJi& TBiaoJi::getInstance() { return *shared(); }

// Stops any earlier run first, so two listeners do not step together. The current y becomes the
// lowest point, so the marker must be placed before this call.
void TBiaoJi::play() {
  delpanel();
  restY_ = y();
  removeChildren(0, -1, true);
  // The atlas of the last visit may have been released since.
  if (auto texture = GameConfig::getInstance().assetManager().getxTexture("biaoji_Image", "Bright_map")) {
    auto picture = engine::Image::create(texture);
    picture->setName("biaoji_Image");
    addChild(picture);
  }
  frames_ = addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { step(); });
}

// Turns round once y leaves the band from restY_ - kTravel to restY_.
void TBiaoJi::step() {
  setY(y() + speed_);
  if (y() < restY_ - kTravel || y() > restY_) speed_ = -speed_;
}

void TBiaoJi::delpanel() { frames_.disconnect(); }

}  // namespace dorvane
