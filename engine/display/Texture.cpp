/*
 * Builds textures that share one root picture, whether they cover all of it or a part.
 */
#include "engine/display/Texture.h"

namespace engine {

// Gives null for null data. A scale of zero or less becomes 1, because the constructor divides by
// it.
std::shared_ptr<Texture> Texture::fromData(std::shared_ptr<TextureData> data, float scale) {
  if (!data) return nullptr;
  if (scale <= 0) scale = 1.0f;
  Rectangle r{0, 0, static_cast<float>(data->width()), static_cast<float>(data->height())};
  return std::shared_ptr<Texture>(new Texture(std::move(data), r, std::nullopt, scale));
}

std::shared_ptr<Texture> Texture::fromBytes(std::string_view bytes, float scale) {
  return fromData(TextureData::fromBytes(bytes), scale);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const std::uint8_t* rgba, float scale) {
  return fromData(TextureData::fromPixels(width, height, rgba), scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
  if (!parent) return nullptr;
  // Converts points to root pixels: at scale 2, x = 10 lies 20 pixels into the parent's region.
  const float s = parent->scale_;
  // Clamp to the parent so a bad atlas entry cannot sample outside its picture.
  Rectangle r{parent->region_.x + region.x * s, parent->region_.y + region.y * s, region.width * s, region.height * s};
  r = r.intersection(parent->region_);
  // Refers to the root directly, so nested parts form no chain.
  return std::shared_ptr<Texture>(new Texture(parent->root_, r, frame, s));
}

}  // namespace engine
