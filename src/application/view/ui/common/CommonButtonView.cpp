#include "application/view/ui/common/CommonButtonView.h"

#include <cstdio>

#include "application/utils/StaticFunctionClass.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

CommonButtonView::CommonButtonView(Key) { setName("CommonButtonView"); }

const std::shared_ptr<CommonButtonView>& CommonButtonView::getInstance() {
  static const std::shared_ptr<CommonButtonView> instance = [] {
    auto view = std::make_shared<CommonButtonView>(Key{});
    StaticFunctionClass::adaptive(*view, 2);
    return view;
  }();
  return instance;
}

TButtonPtr CommonButtonView::showCommon(const ButtonDesc& desc) {
  if (desc.name.empty()) return nullptr;
  auto button = UIMediator::getInstance().instanceUIAs<TButton>(desc.name);
  if (!button) {
    std::fprintf(stderr, "CommonButtonView: no layout button %s\n", desc.name.c_str());
    return nullptr;
  }
  addChild(button);
  auto place = [w = std::weak_ptr<TButton>(button), desc] {
    if (auto b = w.lock()) b->setPosition(desc.x - b->width(), desc.y);
  };
  place();
  // A layout button takes its layout place when it first reaches the stage; while the overlay is
  // off the stage, put it back where it was asked for at that moment.
  if (!button->stage())
    placements_.push_back(button->addEventListener(
        engine::Event::ADDED_TO_STAGE, [place, once = std::make_shared<bool>(false)](engine::Event&) {
          if (*once) return;
          *once = true;
          place();
        }));
  return button;
}

void CommonButtonView::delSprite() {
  placements_.clear();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
