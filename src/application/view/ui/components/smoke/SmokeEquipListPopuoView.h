#pragma once
// The limited equipment offer: the card offer's twin with the equipment draw goods, its own
// window, and a money test in the goods' own currency.

#include "application/view/ui/components/smoke/SmokeListPopuoView.h"

namespace dorvane {

class SmokeEquipListPopuoView : public SmokeListPopuoView {
 public:
  static constexpr const char* kName = "smoke_equip_list_view";

  SmokeEquipListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
};

}  // namespace dorvane
