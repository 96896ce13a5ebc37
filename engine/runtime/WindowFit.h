#pragma once
// How the stage sits in its window. The stage keeps its own size (the device size); the window
// opens at the largest scale up to 1 at which the whole stage fits the display's usable area (or
// at a scale given), can be resized, and shows the stage scaled to fit, keeping its aspect, with
// bars at the sides or at the top and bottom. Window points map back to stage points.

#include <SDL.h>

namespace engine {

class WindowFit {
 public:
  WindowFit(int stageWidth, int stageHeight) : stageW_(stageWidth), stageH_(stageHeight) { resize(stageW_, stageH_); }

  // The largest scale up to 1 at which a stage of that size fits the area; at least a tenth.
  static double fitScale(int stageWidth, int stageHeight, int areaWidth, int areaHeight);
  // Opens at `scale`, or at the fit of the usable area when scale is 0 or less; returns the scale.
  double open(int usableWidth, int usableHeight, double scale = 0);

  // The window now has this size (in window points): the picture is fitted again.
  void resize(int windowWidth, int windowHeight);
  int windowWidth() const { return windowW_; }
  int windowHeight() const { return windowH_; }

  // Window points per stage point, and the stage's top-left corner in the window.
  double scale() const { return scale_; }
  double offsetX() const { return offsetX_; }
  double offsetY() const { return offsetY_; }

  // The stage point under a window point (outside the stage in the bars).
  SDL_FPoint toStage(float windowX, float windowY) const;

  // Draws the stage into the renderer's output at this fit (the output may have more pixels than
  // the window has points on a high-density display).
  void apply(SDL_Renderer* renderer) const;
  // The size in pixels of the stage's picture in the renderer's output.
  static SDL_Point pictureSize(SDL_Renderer* renderer);

 private:
  int stageW_ = 0, stageH_ = 0;
  int windowW_ = 0, windowH_ = 0;
  double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace engine
