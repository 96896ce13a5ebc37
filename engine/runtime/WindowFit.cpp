/*
 * Computes one uniform scale and centring offsets for a fixed-size stage inside a window, and
 * gives the same fit to the renderer. Opening a window ends in resize, which sets the scale and
 * offsets that toStage inverts. The renderer's fit is worked out separately from its output
 * pixels, so it has to be applied again when the output changes size.
 */
#include "engine/runtime/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kSmallest = 0.1;
}  // namespace

double WindowFit::fitScale(int stageWidth, int stageHeight, int areaWidth, int areaHeight) {
  // A 640x960 stage in a 1280x800 area gives min(1, 2, 0.833), so height decides.
  if (stageWidth <= 0 || stageHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return 1.0;
  const double s = std::min({1.0, static_cast<double>(areaWidth) / stageWidth,
                             static_cast<double>(areaHeight) / stageHeight});
  return std::max(kSmallest, s);
}

double WindowFit::open(int usableWidth, int usableHeight, double scale) {
  // A given scale may exceed 1; only the fitted one is capped there.
  const double s = scale > 0 ? std::max(kSmallest, scale) : fitScale(stageW_, stageH_, usableWidth, usableHeight);
  // Rounded down, so a fitted window never spills over the usable area by a point.
  resize(std::max(1, static_cast<int>(std::floor(stageW_ * s + 1e-6))),
         std::max(1, static_cast<int>(std::floor(stageH_ * s + 1e-6))));
  return s;
}

void WindowFit::resize(int windowWidth, int windowHeight) {
  // At least one point a side keeps scale_ above zero, since toStage divides by it.
  windowW_ = std::max(1, windowWidth);
  windowH_ = std::max(1, windowHeight);
  scale_ = std::min(static_cast<double>(windowW_) / stageW_, static_cast<double>(windowH_) / stageH_);
  offsetX_ = (windowW_ - stageW_ * scale_) / 2;
  offsetY_ = (windowH_ - stageH_ * scale_) / 2;
}

SDL_FPoint WindowFit::toStage(float windowX, float windowY) const {
  return SDL_FPoint{static_cast<float>((windowX - offsetX_) / scale_), static_cast<float>((windowY - offsetY_) / scale_)};
}

void WindowFit::apply(SDL_Renderer* renderer) const {
  if (!renderer) return;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
  // The scale is set before the viewport because SDL multiplies the viewport by the scale in
  // force.
  const float s = static_cast<float>(std::min(static_cast<double>(outW) / stageW_, static_cast<double>(outH) / stageH_));
  SDL_RenderSetScale(renderer, s, s);
  // The viewport is given in scaled points: the bars' width divided by the scale.
  const SDL_Rect viewport{static_cast<int>(std::lround((outW - stageW_ * s) / 2 / s)),
                          static_cast<int>(std::lround((outH - stageH_ * s) / 2 / s)), stageW_, stageH_};
  SDL_RenderSetViewport(renderer, &viewport);
}

// After apply at scale 2, a 640x960 viewport gives 1280x1920.
SDL_Point WindowFit::pictureSize(SDL_Renderer* renderer) {
  SDL_Rect viewport{0, 0, 0, 0};
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderGetScale(renderer, &sx, &sy);
  return SDL_Point{static_cast<int>(std::lround(viewport.w * sx)), static_cast<int>(std::lround(viewport.h * sy))};
}

}  // namespace engine
