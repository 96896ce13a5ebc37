#pragma once
// A bitmap font in the AngelCode text format (.fnt), drawn from one texture.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Texture.h"

namespace engine {

struct BitmapChar {
  int id = 0;
  std::shared_ptr<Texture> texture;
  float xOffset = 0, yOffset = 0, xAdvance = 0;
  float width = 0, height = 0;
};

class BitmapFont {
 public:
  // texture: the font's page picture. A description that does not parse gives a font without glyphs.
  BitmapFont(std::shared_ptr<Texture> texture, std::string_view fnt);

  bool ok() const { return !chars_.empty(); }
  const std::string& name() const { return name_; }
  float size() const { return size_; }
  float lineHeight() const { return lineHeight_; }
  float baseline() const { return base_; }
  const std::string& pageFile() const { return page_; }
  const BitmapChar* getChar(int codepoint) const;
  float kerning(int first, int second) const;

 private:
  std::shared_ptr<Texture> texture_;
  std::string name_;
  std::string page_;
  float size_ = 0, lineHeight_ = 0, base_ = 0;
  std::map<int, BitmapChar> chars_;
  std::map<std::pair<int, int>, float> kerning_;
};

}  // namespace engine
