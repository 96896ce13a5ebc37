// The classes of the sweep, the fame rewards and the tower: the sweep and fame popups of the map
// scene, the tower screen of the tower scene, and the sweep result, tower rewards and tower
// ranking, built by the popup host.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/bright/BrightFamouPopuoView.h"
#include "application/view/ui/components/bright/BrightResultView.h"
#include "application/view/ui/components/bright/TollgateShowPopuoView.h"
#include "application/view/ui/components/pata/PataAwardListPopuoView.h"
#include "application/view/ui/components/pata/PataMainView.h"
#include "application/view/ui/components/pata/PataRankListPopuoView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory subView() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerSweepTowerClasses(RegisterClass& r) {
  SubViewRegistry::add("bright", "TollgateShowPopuoView", subView<TollgateShowPopuoView>());
  SubViewRegistry::add("bright", "BrightFamouPopuoView", subView<BrightFamouPopuoView>());
  SubViewRegistry::add("pata", "PataMainView", subView<PataMainView>());
  r.add("application.view.ui.components.bright", "BrightResultView", RegisterClass::made<BrightResultView>());
  r.add("application.view.ui.components.pata", "PataAwardListPopuoView", RegisterClass::made<PataAwardListPopuoView>());
  r.add("application.view.ui.components.pata", "PataRankListPopuoView", RegisterClass::made<PataRankListPopuoView>());
}

}  // namespace dorvane
