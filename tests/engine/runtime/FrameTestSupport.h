#pragma once
// What the suites of a window's frames share: pictures of varied pixels and a small stage.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Texture.h"
#include "engine/runtime/AppOptions.h"

namespace engine::frametest {

// A picture of varied pixels, so that a texel off shows; see-through ones vary their alpha too.
inline std::shared_ptr<Texture> noise(int w, int h, unsigned seed, bool seeThrough = false) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  unsigned s = seed;
  for (auto& b : px) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
  if (!seeThrough)
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return Texture::fromPixels(w, h, px.data());
}

// The renderer's target as RGBA bytes.
inline std::vector<std::uint8_t> readPixels(SDL_Renderer* r, int w, int h) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h * 4));
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
  return out;
}

// The pixels whose colour differs (alpha apart).
inline long differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  long n = 0;
  for (std::size_t i = 0; i < a.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

inline AppOptions stageOf(int w, int h) {
  AppOptions o;
  o.width = w;
  o.height = h;
  return o;
}

}  // namespace engine::frametest
