#pragma once
// Builds the one-line labels the battle floats over cards and fighters ("hp -" and a number,
// "atk +" and a number). The skill actions place and animate them themselves.

#include <optional>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace dorvane {

class GoneWordMediator {
 public:
  static GoneWordMediator& getInstance();
  GoneWordMediator(const GoneWordMediator&) = delete;
  GoneWordMediator& operator=(const GoneWordMediator&) = delete;

  // A new container holding one label of the word in that format; null for an empty word or
  // without a format. The caller owns it.
  engine::SpritePtr getLabelSprite(const std::string& word, const std::optional<engine::TextFormat>& format) const;

 private:
  GoneWordMediator() = default;
};

}  // namespace dorvane
