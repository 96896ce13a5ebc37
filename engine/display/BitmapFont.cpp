/*
 * Reads a text font description line by line and builds a glyph table and a kerning table from it.
 * The first word of a line selects what is read, and pairs() splits the rest into keys and values.
 * Glyph pictures are regions of the one page texture; without that texture the char lines are
 * skipped and the font has no glyphs.
 */
#include "engine/display/BitmapFont.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {
// Reads key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> pairs(const std::string& line) {
  std::map<std::string, std::string> out;
  // Starting at the first space skips the word that names the line; a line without a space gives
  // no pairs.
  std::size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t eq = line.find('=', i);
    if (eq == std::string::npos) break;
    std::string key = line.substr(i, eq - i);
    std::size_t v = eq + 1;
    std::string value;
    if (v < line.size() && line[v] == '"') {
      std::size_t end = line.find('"', v + 1);
      // An unclosed quote takes the rest of the line, and the index then lies past the end, which
      // stops the loop.
      if (end == std::string::npos) end = line.size();
      value = line.substr(v + 1, end - v - 1);
      i = end + 1;
    } else {
      std::size_t end = line.find(' ', v);
      if (end == std::string::npos) end = line.size();
      value = line.substr(v, end - v);
      i = end;
    }
    out[key] = value;
  }
  return out;
}

float num(const std::map<std::string, std::string>& m, const char* k) {
  auto it = m.find(k);
  return it == m.end() ? 0.0f : static_cast<float>(std::strtod(it->second.c_str(), nullptr));
}
}  // namespace

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, std::string_view fnt) : texture_(std::move(texture)) {
  std::istringstream in{std::string(fnt)};
  std::string line;
  while (std::getline(in, line)) {
    // getline cuts at LF only, so with CRLF files the CR would stick to the last value, such as a
    // file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto kv = pairs(line);
    if (line.rfind("info ", 0) == 0) {
      name_ = kv["face"];
      // The sign is dropped: size=-32 gives 32.
      size_ = std::abs(num(kv, "size"));
    } else if (line.rfind("common ", 0) == 0) {
      lineHeight_ = num(kv, "lineHeight");
      base_ = num(kv, "base");
    } else if (line.rfind("page ", 0) == 0) {
      page_ = kv["file"];
    } else if (line.rfind("char ", 0) == 0 && texture_) {
      BitmapChar c;
      c.id = static_cast<int>(num(kv, "id"));
      Rectangle r{num(kv, "x"), num(kv, "y"), num(kv, "width"), num(kv, "height")};
      c.width = r.width;
      c.height = r.height;
      c.xOffset = num(kv, "xoffset");
      c.yOffset = num(kv, "yoffset");
      c.xAdvance = num(kv, "xadvance");
      // A glyph without area, such as a space, gets no texture but is still stored for its
      // advance.
      if (r.width > 0 && r.height > 0) c.texture = Texture::fromTexture(texture_, r);
      chars_[c.id] = c;
    } else if (line.rfind("kerning ", 0) == 0) {
      kerning_[{static_cast<int>(num(kv, "first")), static_cast<int>(num(kv, "second"))}] = num(kv, "amount");
    }
  }
  if (size_ <= 0) size_ = lineHeight_;
}

// The pointer refers to the font's own map, so it must not be kept longer than the font.
const BitmapChar* BitmapFont::getChar(int cp) const {
  auto it = chars_.find(cp);
  return it == chars_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(int a, int b) const {
  auto it = kerning_.find({a, b});
  return it == kerning_.end() ? 0.0f : it->second;
}

}  // namespace engine
