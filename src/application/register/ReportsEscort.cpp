// The classes of the fight reports and the convoy escort: the two report lists, the own-cart list, the accept list and the raid list.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/athletics/ABiaoFightVideoListPopuoView.h"
#include "application/view/ui/components/athletics/AFightVideoListPopuoView.h"
#include "application/view/ui/components/athletics/AJiebiaoListPopuoView.h"
#include "application/view/ui/components/athletics/AThendartListPopuoView.h"
#include "application/view/ui/components/athletics/ATuobiaoListPopuoView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerReportsEscortClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("athletics", "AFightVideoListPopuoView", made<AFightVideoListPopuoView>());
  SubViewRegistry::add("athletics", "ABiaoFightVideoListPopuoView", made<ABiaoFightVideoListPopuoView>());
  SubViewRegistry::add("athletics", "ATuobiaoListPopuoView", made<ATuobiaoListPopuoView>());
  SubViewRegistry::add("athletics", "AThendartListPopuoView", made<AThendartListPopuoView>());
  SubViewRegistry::add("athletics", "AJiebiaoListPopuoView", made<AJiebiaoListPopuoView>());
}

}  // namespace dorvane
