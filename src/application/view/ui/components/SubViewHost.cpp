#include "application/view/ui/components/SubViewHost.h"

#include <functional>

#include "application/utils/StaticFunctionClass.h"
#include "engine/display/TextField.h"

namespace dorvane {

SubViewHost::SubViewHost(std::string className, std::string name, std::weak_ptr<BaseMediator> host, Payload args)
    : EmptyScreenHost(std::move(className), false, std::move(name), std::move(host), std::move(args)) {}

void SubViewHost::close() const {
  if (auto fn = getData->fn<void()>("close")) fn();
}

void SubViewHost::showLabel(float y) {
  auto label = StaticFunctionClass::makeTextField(768, 40, 0, y, shortName(), 28, "nameFont", 0x202020);
  label->setName("viewLabel");
  label->setTouchable(false);
  addChild(label);
}

std::string SubViewHost::shortName() const {
  const std::string& full = className();
  const auto dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace dorvane
