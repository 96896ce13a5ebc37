/*
 * Answers a scene's calls for a view that has no content: it counts them, and close() only runs
 * the callback found in its arguments. The label is optional and shows the last part of the class
 * name.
 */
#include "application/view/ui/components/SubViewHost.h"

#include <functional>

#include "application/utils/StaticFunctionClass.h"
#include "engine/display/TextField.h"

namespace dorvane {

SubViewHost::SubViewHost(std::string className, std::string name, std::weak_ptr<BaseMediator> host, Payload args)
    : FeatureSubView(std::move(name), std::move(host), std::move(args)), className_(std::move(className)) {}

void SubViewHost::close() {
  if (auto fn = args().fn<void()>("close")) fn();
}

void SubViewHost::delPanel() {
  // Counted on every call with no once-only guard, so a repeated disposal shows up in the number.
  ++delPanels_;
  removeUiTexture();
}

void SubViewHost::showLabel(float y) {
  auto label = StaticFunctionClass::makeTextField(768, 40, 0, y, shortName(), 28, "nameFont", 0x202020);
  label->setName("viewLabel");
  label->setTouchable(false);
  addChild(label);
}

void SubViewHost::labelIfHost(const FeatureSubViewPtr& view, float y) {
  if (auto host = std::dynamic_pointer_cast<SubViewHost>(view)) host->showLabel(y);
}

std::string SubViewHost::shortName() const {
  // "application.view.ui.components.shop.ShopListPopuoView" gives "ShopListPopuoView"; a name
  // without a dot is returned whole.
  const auto dot = className_.rfind('.');
  return dot == std::string::npos ? className_ : className_.substr(dot + 1);
}

}  // namespace dorvane
