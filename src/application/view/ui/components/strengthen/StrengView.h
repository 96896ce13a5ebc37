#pragma once
// One material slot of the strengthening screens: background, the material's small icon, frame
// and, while empty, a pulsing plus. A tap on a filled slot hands its item to changeFun, on an
// empty one calls selectFun.

#include <functional>
#include <memory>
#include <vector>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class StrengView : public engine::Sprite {
 public:
  using ItemPtr = std::shared_ptr<BaseCardObject>;

  StrengView();
  ~StrengView() override;

  void setCard(CardPtr card);
  void setEquip(EquipPtr equip);
  std::function<void(const ItemPtr&)> changeFun;
  std::function<void()> selectFun;

  // A tap, as the slot's touch runs it.
  void tap();
  bool empty() const { return !card_ && !equip_; }
  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }
  bool plusShown() const { return plus_ && plus_->visible(); }
  bool iconShown() const { return icon_ && icon_->visible(); }

  void dispose() override;

 private:
  void showItem(long long iconId);
  void showEmpty();

  CardPtr card_;
  EquipPtr equip_;
  engine::ImagePtr background_, icon_, frame_, plus_;
  std::vector<engine::Connection> conns_;
  bool pulsing_ = false;
  int load_ = 0;
};

using StrengViewPtr = std::shared_ptr<StrengView>;

}  // namespace dorvane
