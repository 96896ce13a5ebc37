/*
 * Wraps one formatted label in a new sprite and reports the label's width on stderr.
 */
#include "system/utils/tcontrol/GoneWordMediator.h"

#include <cstdio>

#include "engine/ui/Label.h"

namespace dorvane {

GoneWordMediator& GoneWordMediator::getInstance() {
  static GoneWordMediator instance;
  return instance;
}

engine::SpritePtr GoneWordMediator::getLabelSprite(const std::string& word,
                                                   const std::optional<engine::TextFormat>& format) const {
  if (word.empty() || !format) return nullptr;
  auto sprite = engine::Sprite::create();
  auto label = engine::Label::create();
  label->setTextFormat(*format);
  label->setText(word);
  // The label floats over other objects, so it must not take the touches meant for them.
  label->setTouchable(false);
  sprite->addChild(label);
  std::fprintf(stderr, "上去啊:%g\n", static_cast<double>(label->width()));
  return sprite;
}

}  // namespace dorvane
