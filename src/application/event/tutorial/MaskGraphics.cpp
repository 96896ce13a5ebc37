/*
 * Turns hole entries from the tutorial script into screen rectangles and makes the transparent
 * surface that goes with them. getBitmapData passes each entry through holeOf and keeps one
 * rectangle for the arrow.
 */
#include "application/event/tutorial/MaskGraphics.h"

#include <cstdlib>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/TextList.h"
#include "engine/display/Quad.h"

namespace dorvane {

namespace {

constexpr std::uint32_t kMaskColor = 0x333333;

// Text that does not start with a number gives 0 instead of an error.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

std::optional<MaskGraphics::Hole> MaskGraphics::holeOf(const std::string& entry) {
  const auto f = TextList::split(entry, ",");
  // Fields beyond the sixth are ignored.
  if (f.size() < 6) return std::nullopt;
  const GameConfig& c = GameConfig::getInstance();
  const int mode = static_cast<int>(number(f[5]));
  const double s = StaticFunctionClass::getScale(mode);
  const double w = number(f[1]) * s, h = number(f[2]) * s, x = number(f[3]), y = number(f[4]);
  double X = 0, Y = 0;
  switch (mode) {
    case 1:
    case 3: X = x * s; Y = y * s; break;
    // Height follows the full screen, not the scale: with a stage height of 1000 and a full height
    // of 1200, y 500 becomes 600.
    case 2: X = x * s; Y = c.stageHeight > 0 ? y * c.stageFullHeight / c.stageHeight : y; break;
    // As a panel centred vertically by layout mode 4.
    case 4: X = x * s; Y = c.stageFullHeight / 2.0 - c.stageHeight * s / 2.0 + y * s; break;
    // An unknown mode leaves the hole at 0,0 with its scaled size.
    default: break;
  }
  Hole hole;
  hole.shape = static_cast<int>(number(f[0]));
  hole.rect = {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(w), static_cast<float>(h)};
  return hole;
}

std::optional<MaskGraphics::BitmapData> MaskGraphics::getBitmapData(const std::vector<std::string>& entries) const {
  if (entries.empty()) return std::nullopt;
  const GameConfig& c = GameConfig::getInstance();
  BitmapData out;
  // Every pixel of the drawing is transparent, so a transparent quad of its size stands for it.
  auto surface = engine::Quad::create(static_cast<float>(c.stageFullWidth), static_cast<float>(c.stageFullHeight),
                                      kMaskColor);
  surface->setAlpha(0.0f);
  surface->setName("maskBmp");
  out.bmp = surface;
  // Malformed entries are passed over, so the surface can come back without a rectangle.
  for (const auto& entry : entries)
    if (auto hole = holeOf(entry)) out.rect = hole->rect;
  return out;
}

}  // namespace dorvane
