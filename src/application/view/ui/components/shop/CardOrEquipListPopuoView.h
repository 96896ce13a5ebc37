#pragma once
// The card and equipment purchase list of the shop scene: the cards or pieces of equipment it is
// handed, the player's money and, on the side buttons, a buy button for one goods and the way
// back to the shop.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/shop/ShopSideListView.h"
#include "application/view/ui/components/shop/CardOrEquipListItemClass.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CardOrEquipListPopuoView : public ShopSideListView {
 public:
  static constexpr float kRowGap = 150;
  static constexpr float kBuyRight = 620;

  // args: "goodsId", the goods the buy button buys; "collectionArr", the cards
  // (std::vector<CardPtr>) or pieces of equipment (std::vector<EquipPtr>) to show; "close", the
  // scene's sub-view removal, kept and not called.
  CardOrEquipListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  std::string shortName() const override { return "CardOrEquipListPopuoView"; }

  void buy();
  void returnToShop();

  int goodsId() const { return goodsId_; }
  const TListPtr& list() const { return list_; }
  const TButtonPtr& buyButton() const { return buyBtn_; }

 private:
  void build() override;
  void clearPanel() override;

  int goodsId_ = 0;
  CardOrEquipListItemClass::Entries entries_;
  TListPtr list_;
  TButtonPtr buyBtn_;
};

}  // namespace dorvane
