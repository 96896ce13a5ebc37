/*
 * Draws numbers as rows of digit images, one per cell, with an optional sign or thousands
 * separators. The public drawing calls work out which character goes in which cell, and put looks
 * up the picture and places it. The asset store has to be handed over before drawing, or the cells
 * stay empty.
 */
#include "system/utils/tcontrol/NumberWordMediator.h"

#include <cstdlib>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/display/Image.h"

namespace dorvane {

namespace {

// The magnitude of any 32-bit value, -2147483648 included.
std::string magnitudeDigits(std::int32_t value) { return std::to_string(std::llabs(static_cast<long long>(value))); }

}  // namespace

NumberWordMediator& NumberWordMediator::getInstance() {
  static NumberWordMediator instance;
  return instance;
}

void NumberWordMediator::loadTextureImage(BasisAssetsManager* assets) {
  if (assets != assets_) atlas_.reset();
  assets_ = assets;
}

// The returned pointer is borrowed: atlas_ owns the atlas and may be replaced by the next call.
engine::TextureAtlas* NumberWordMediator::numberAtlas() {
  // Asked of the store each time (a map lookup): an atlas removed and loaded again, or asked for
  // before its files were there, is never held stale.
  if (assets_) atlas_ = assets_->getTextureAtlas("number");
  return atlas_.get();
}

void NumberWordMediator::put(engine::DisplayObjectContainer& container, const std::string& picture, int cell,
                             int pitch) {
  engine::TextureAtlas* atlas = numberAtlas();
  auto texture = atlas ? atlas->getTexture(picture) : nullptr;
  // A missing picture leaves its cell empty.
  if (!texture) return;
  auto image = engine::Image::create(texture);
  image->setName(picture);
  // The position comes from the cell number alone: at pitch 20, cell 2 stands at x = 40.
  image->setPosition(static_cast<float>(pitch * cell), 0);
  container.addChild(image);
}

engine::SpritePtr NumberWordMediator::getNumberSprite(std::int32_t value, const std::string& style, int pitch,
                                                      int sign) {
  auto sprite = engine::Sprite::create();
  getNumberInstanceSprite(*sprite, value, style, pitch, sign);
  return sprite;
}

void NumberWordMediator::getNumberInstanceSprite(engine::DisplayObjectContainer& container, std::int32_t value,
                                                 const std::string& style, int pitch, int sign) {
  // The count advances with each character, even when put finds no picture, so the characters
  // after a gap keep their places.
  int cell = 0;
  if (sign == 1 || sign == 3) put(container, style + "0010", cell++, pitch);
  else if (sign == 2) put(container, style + "0011", cell++, pitch);
  if (sign == 3) return;
  // d is a character, so '7' makes the picture name style + "0007".
  for (char d : magnitudeDigits(value)) put(container, style + "000" + d, cell++, pitch);
}

engine::SpritePtr NumberWordMediator::getNumber(std::int32_t value, const std::string& style, int pitch,
                                                bool grouping) {
  auto sprite = engine::Sprite::create();
  const std::string digits = magnitudeDigits(value);
  int cell = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes where the digits left are a multiple of three: 1234567 gets one at i = 1 (6
    // left) and at i = 4 (3 left). The i > 0 test keeps 123456 from starting with one.
    if (grouping && i > 0 && (digits.size() - i) % 3 == 0) put(*sprite, style + "0010", cell++, pitch);
    put(*sprite, style + "000" + digits[i], cell++, pitch);
  }
  return sprite;
}

}  // namespace dorvane
