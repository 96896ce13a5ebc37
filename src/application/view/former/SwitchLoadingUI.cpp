#include "application/view/former/SwitchLoadingUI.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/display/Texture.h"
#include "engine/vector/VectorCanvas.h"

namespace dorvane {

namespace {

// A ring of dots; `lit` is the dot drawn brightest, the ones before it fade out.
std::shared_ptr<engine::Texture> ringFrame(int lit) {
  const int n = SwitchLoadingUI::kSpinFrames;
  const float size = static_cast<float>(SwitchLoadingUI::kSize);
  engine::VectorCanvas canvas(SwitchLoadingUI::kSize, SwitchLoadingUI::kSize);
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n - std::numbers::pi / 2.0;
    const float cx = size / 2 + static_cast<float>(std::cos(a)) * size * 0.36f;
    const float cy = size / 2 + static_cast<float>(std::sin(a)) * size * 0.36f;
    const int behind = (lit - i + n) % n;
    const float alpha = behind < 4 ? 1.0f - 0.2f * static_cast<float>(behind) : 0.25f;
    canvas.setFill(0xf2d48a, alpha);
    canvas.drawCircle(cx, cy, size * 0.07f);
  }
  return canvas.toTexture();
}

std::vector<std::shared_ptr<engine::Texture>> spinnerFrames() {
  std::vector<std::shared_ptr<engine::Texture>> frames;
  // The still frame is the first step of the turn, so the loop through all frames has no jump.
  for (int i = 0; i < SwitchLoadingUI::kSpinFrames; ++i) frames.push_back(ringFrame(i));
  return frames;
}

}  // namespace

std::shared_ptr<SwitchLoadingUI> SwitchLoadingUI::create() { return std::make_shared<SwitchLoadingUI>(); }

SwitchLoadingUI::SwitchLoadingUI() : engine::MovieClip(spinnerFrames(), 24) {
  setName("SwitchLoadingUI");
  setPivotX(kSize / 2.0f);
  setPivotY(kSize / 2.0f);
  stop();
}

}  // namespace dorvane
