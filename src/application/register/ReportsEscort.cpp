// The classes of the fight reports and the convoy escort: the two report lists, the own-cart list, the accept list and the raid list.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/athletics/ABiaoFightVideoListPopuoView.h"
#include "application/view/ui/components/athletics/AFightVideoListPopuoView.h"
#include "application/view/ui/components/athletics/AJiebiaoListPopuoView.h"
#include "application/view/ui/components/athletics/AThendartListPopuoView.h"
#include "application/view/ui/components/athletics/ATuobiaoListPopuoView.h"

namespace dorvane {

void registerReportsEscortClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("athletics", "AFightVideoListPopuoView", madeSubView<AFightVideoListPopuoView>());
  SubViewRegistry::add("athletics", "ABiaoFightVideoListPopuoView", madeSubView<ABiaoFightVideoListPopuoView>());
  SubViewRegistry::add("athletics", "ATuobiaoListPopuoView", madeSubView<ATuobiaoListPopuoView>());
  SubViewRegistry::add("athletics", "AThendartListPopuoView", madeSubView<AThendartListPopuoView>());
  SubViewRegistry::add("athletics", "AJiebiaoListPopuoView", madeSubView<AJiebiaoListPopuoView>());
}

}  // namespace dorvane
