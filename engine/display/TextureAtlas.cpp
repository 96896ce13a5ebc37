/*
 * Turns an XML description into named rectangles of one texture and finds them again by exact name
 * or by prefix. The constructor parses the XML and passes each named entry to addRegion, which
 * builds the sub-texture at once, so the lookups only read what is stored. Names are the keys of
 * an ordered map, and the prefix queries rely on that order to find their matches side by side.
 */
#include "engine/display/TextureAtlas.h"

#include <pugixml.hpp>

namespace engine {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml) : texture_(std::move(texture)) {
  pugi::xml_document doc;
  auto res = doc.load_buffer(xml.data(), xml.size());
  auto root = doc.child("TextureAtlas");
  // The regions and imagePath_ stay empty here, but texture_ is already set, so addRegion still
  // works on such an atlas.
  if (!res || !root) {
    ok_ = false;
    return;
  }
  imagePath_ = root.attribute("imagePath").as_string();
  for (auto st : root.children("SubTexture")) {
    std::string name = st.attribute("name").as_string();
    if (name.empty()) continue;
    Rectangle r{st.attribute("x").as_float(), st.attribute("y").as_float(), st.attribute("width").as_float(),
                st.attribute("height").as_float()};
    std::optional<Rectangle> frame;
    if (st.attribute("frameWidth") && st.attribute("frameHeight")) {
      Rectangle f{st.attribute("frameX").as_float(), st.attribute("frameY").as_float(),
                  st.attribute("frameWidth").as_float(), st.attribute("frameHeight").as_float()};
      if (f.width > 0 && f.height > 0) frame = f;
    }
    addRegion(name, r, frame);
  }
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame) {
  // A name used twice keeps the later entry. Without a root texture the rectangle is stored with a
  // null texture.
  regions_[name] = Region{region, frame, texture_ ? Texture::fromTexture(texture_, region, frame) : nullptr};
}

void TextureAtlas::removeRegion(const std::string& name) { regions_.erase(name); }

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
  auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : it->second.texture;
}

std::optional<Rectangle> TextureAtlas::getRegion(std::string_view name) const {
  auto it = regions_.find(name);
  if (it == regions_.end()) return std::nullopt;
  return it->second.rect;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
  // Counted first: a clip's frames are fetched whenever an effect starts, in one allocation.
  const auto first = regions_.lower_bound(prefix);
  // Names compare as text: "run_10" sorts before "run_2", so frame numbers need leading zeros to
  // come out in order.
  auto last = first;
  while (last != regions_.end() && last->first.starts_with(prefix)) ++last;
  std::vector<std::shared_ptr<Texture>> out;
  out.reserve(static_cast<std::size_t>(std::distance(first, last)));
  for (auto it = first; it != last; ++it) out.push_back(it->second.texture);
  return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
  std::vector<std::string> out;
  for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

}  // namespace engine
