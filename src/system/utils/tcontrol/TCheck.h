#pragma once
// The layout check box: the toolkit's check with the two skins of its element. Every change of
// state is reported to typeFun, whether a tap or code made it; a set to the same state is none.

#include <functional>
#include <memory>

#include "engine/signal/Connection.h"
#include "engine/ui/Check.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TCheck : public engine::Check, public IControl {
 public:
  TCheck();
  void setControlInfo(pugi::xml_node xml) override;
  void dispose() override;

  const std::function<void(bool)>& typeFun() const { return typeFun_; }
  void setTypeFun(std::function<void(bool)> fn) { typeFun_ = std::move(fn); }

 private:
  std::function<void(bool)> typeFun_;
  engine::Connection change_;
  LayoutPlacement placement_;
};

using TCheckPtr = std::shared_ptr<TCheck>;

}  // namespace dorvane
