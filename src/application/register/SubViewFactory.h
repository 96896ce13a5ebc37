#pragma once
// The factory a feature registers its sub-views with: the view built from the name, host and
// arguments the scene manager hands over.

#include <memory>
#include <string>

#include "application/view/ui/components/SubViewRegistry.h"

namespace dorvane {

template <typename View>
SubViewRegistry::Factory madeSubView() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace dorvane
