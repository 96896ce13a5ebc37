/*
 * Stacks a ground, a band and two text lines, all placed as fractions of the design size, so the
 * layout keeps its shape at any size. At a height of 1000 the band covers 380 to 560, the title
 * 390 to 490 and the subtitle 480 to 540, so both lines stay within the band.
 */
#include "application/view/former/LogoUi.h"

#include "ResourceModule.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"

namespace dorvane {

std::shared_ptr<LogoUi> LogoUi::create(int designWidth, int designHeight) {
  return std::make_shared<LogoUi>(designWidth, designHeight);
}

LogoUi::LogoUi(int designWidth, int designHeight) {
  setName("logoUi");
  const float w = static_cast<float>(designWidth), h = static_cast<float>(designHeight);
  auto ground = engine::Quad::create(w, h, 0x1b1410);
  ground->setName("logoBg");
  addChild(ground);
  auto band = engine::Quad::create(w, h * 0.18f, 0x5a1e12);
  band->setY(h * 0.38f);
  addChild(band);
  auto title = std::make_shared<engine::TextField>(w, h * 0.1f, "Dorvane", ResourceModule::nameFont, 72, 0xf2d48a, true);
  title->setName("logoTitle");
  title->setY(h * 0.39f);
  addChild(title);
  auto subtitle = std::make_shared<engine::TextField>(w, h * 0.06f, "镖 局 风 云", ResourceModule::nameFont, 36, 0xe8c070, false);
  subtitle->setY(h * 0.48f);
  addChild(subtitle);
}

}  // namespace dorvane
