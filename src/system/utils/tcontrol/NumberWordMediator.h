#pragma once
// Numbers drawn from the digit pictures of the atlas "number", for level badges, costs, damage
// and reward counts. A style is a picture prefix ("numberA"): prefix + "000" + d shows the digit
// d, prefix + "0010" the sign of kind 1 (and the thousands separator), prefix + "0011" the sign
// of kind 2. Characters stand a fixed pitch apart, whatever the pictures' widths.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/TextureAtlas.h"

namespace dorvane {

class BasisAssetsManager;

class NumberWordMediator {
 public:
  static NumberWordMediator& getInstance();
  NumberWordMediator(const NumberWordMediator&) = delete;
  NumberWordMediator& operator=(const NumberWordMediator&) = delete;

  // The store the atlas is taken from; not owned. A different store drops the atlas kept from
  // the one before.
  void loadTextureImage(BasisAssetsManager* assets);

  // sign 0: digits only; 1 and 2: that sign in the first cell, then the digits; 3: the sign of
  // kind 1 alone. The digits are those of the magnitude.
  engine::SpritePtr getNumberSprite(std::int32_t value, const std::string& style, int pitch, int sign = 0);
  void getNumberInstanceSprite(engine::DisplayObjectContainer& container, std::int32_t value, const std::string& style,
                               int pitch, int sign = 0);
  // The magnitude's digits, with "," between groups of three when grouping is on.
  engine::SpritePtr getNumber(std::int32_t value, const std::string& style, int pitch, bool grouping = false);
  void delNumberSprite(engine::DisplayObjectContainer&) {}

 private:
  NumberWordMediator() = default;
  // Taken at the first drawing and kept for the rest of the process.
  engine::TextureAtlas* numberAtlas();
  void put(engine::DisplayObjectContainer& container, const std::string& picture, int cell, int pitch);

  BasisAssetsManager* assets_ = nullptr;
  std::shared_ptr<engine::TextureAtlas> atlas_;
};

}  // namespace dorvane
