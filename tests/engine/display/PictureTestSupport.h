#pragma once
// What the picture tests share: a picture whose every pixel differs, written as a png, the frame
// as RGBA bytes, the grey matrix.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"

namespace picturetest {

// Every pixel differs; opaque but for a block at the top left whose alpha runs from 0 (its top row
// and left column) to 196.
inline std::vector<std::uint8_t> pattern(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      p[0] = static_cast<std::uint8_t>(x * 7 + y), p[1] = static_cast<std::uint8_t>(y * 5 + 3 * x);
      p[2] = static_cast<std::uint8_t>(x ^ y), p[3] = (x < 8 && y < 8) ? static_cast<std::uint8_t>(x * y * 4) : 255;
    }
  return px;
}

// The surface written as a png by SDL_image (RGBA with an alpha channel, RGB without), freed.
inline std::shared_ptr<const std::string> encodeSurface(SDL_Surface* s) {
  const std::string tmp =
      (std::filesystem::temp_directory_path() / ("dorvane-picture-" + std::to_string(::getpid()) + ".png")).string();
  EXPECT_EQ(IMG_SavePNG(s, tmp.c_str()), 0);
  SDL_FreeSurface(s);
  SDL_RWops* rw = SDL_RWFromFile(tmp.c_str(), "rb");
  std::string bytes(static_cast<std::size_t>(SDL_RWsize(rw)), '\0');
  SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  std::filesystem::remove(tmp);
  return std::make_shared<const std::string>(std::move(bytes));
}

// Straight RGBA pixels as a png.
inline std::shared_ptr<const std::string> encode(int w, int h, const std::vector<std::uint8_t>& px) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, px.data() + static_cast<std::size_t>(y) * w * 4,
                static_cast<std::size_t>(w) * 4);
  return encodeSurface(s);
}

// The pattern as an RGBA png.
inline std::shared_ptr<const std::string> encode(int w, int h) { return encode(w, h, pattern(w, h)); }

// The next frame as RGBA bytes, row after row.
inline std::vector<std::uint8_t> frame(engine::TestDriver& driver) {
  driver.runFrames(1);
  const std::string tmp =
      (std::filesystem::temp_directory_path() / ("dorvane-frame-" + std::to_string(::getpid()) + ".png")).string();
  EXPECT_TRUE(driver.screenshot(tmp));
  SDL_Surface* png = IMG_Load(tmp.c_str());
  std::filesystem::remove(tmp);
  if (!png) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * s->w * 4, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return out;
}

constexpr std::array<float, 20> kGrey = {0.3086f, 0.6094f, 0.082f, 0, 0, 0.3086f, 0.6094f, 0.082f, 0, 0,
                                         0.3086f, 0.6094f, 0.082f, 0, 0, 0,       0,       0,      1, 0};

}  // namespace picturetest
