#pragma once
// The layout radio button: the toolkit's radio with the two skins of its element. Screens put
// radios in a toolkit toggle group, whose selected index is the radio's position in it.

#include <memory>

#include "engine/ui/Radio.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TRadio : public engine::Radio, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

 private:
  LayoutPlacement placement_;
};

using TRadioPtr = std::shared_ptr<TRadio>;

}  // namespace dorvane
