// The classes of the recharge list and the VIP views.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerRechargeClasses(RegisterClass& r) {
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.ui.components.rechange", "RechangeListPopuoView");
  r.addEmptyHost("application.view.ui.components.vip", "VipViewPopuoView");
  r.addEmptyHost("application.view.ui.components.vip", "VipPreviewListPopuoView");
}

}  // namespace dorvane
