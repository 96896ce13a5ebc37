/*
 * Runs the base view's logic with another offer: its own panel, goods of type 2, the storeEqu
 * dates, and a balance test that follows each goods' priceType.
 */
#include "application/view/ui/components/smoke/SmokeEquipListPopuoView.h"

namespace dorvane {

SmokeEquipListPopuoView::SmokeEquipListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                 const Payload& args)
    : SmokeListPopuoView(name, std::move(host), args,
                         Offer{kName, "smokeEquip_panel", "SmokeEquipListPopuoView", 2, false,
                               &SystemObject::storeEquStartDateLong, &SystemObject::storeEquEndDateLong}) {}

}  // namespace dorvane
