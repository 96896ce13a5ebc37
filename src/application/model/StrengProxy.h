#pragma once
// Strengthening: the number of material slots, the automatic pick of material, the refresh of
// the material rows' grey state, and the strengthen, break-through and sell requests. The
// experience, silver and sale figures are the screens' (StaticFunctionClass); it keeps no state.

#include <functional>
#include <vector>

#include "application/event/Payload.h"
#include "application/model/CDataModel.h"

namespace dorvane {

class StrengProxy {
 public:
  static StrengProxy& getInstance();
  StrengProxy(const StrengProxy&) = delete;
  StrengProxy& operator=(const StrengProxy&) = delete;

  // Material slots of one strengthening.
  int strengLeng = 5;

  // Material for the target: spares of rank 1 to 3 other than the target (owned cards for a card
  // target; equipment of the target's type, any sub-kind, for an equipment target), 1-star first,
  // at most strengLeng. Empty without a target.
  CDataModel::CopyList getAutomaticallyAdd(const CardPtr& target) const;
  CDataModel::CopyList getAutomaticallyAdd(const EquipPtr& target) const;
  // Runs each row's grey-state refresh (the rows' isMaxNum), in list order.
  void commitData(const std::vector<std::function<void()>>& rowRefreshes) const;

  // {upCardId, data: {selectArr, type, dataId, returnFun}}: "upBiaoshi" or "upEquip".
  void sendPreviewOrFruit(const Payload& data);
  // {upCardId, upResourceId, returnFun}: "upBiaoshiLevel".
  void sendBreak(const Payload& data);
  // {cards, completeFun}: "sellCard".
  void sendSell(const Payload& data);

 private:
  StrengProxy() = default;
};

}  // namespace dorvane
