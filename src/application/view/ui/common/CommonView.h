#pragma once
// The head box: a head picture on the background of its camp, for a card, a piece of equipment,
// an item or any image id. A tap (a touch that ends within 20 points up or down of where it
// began, so list scrolls pass) on a box holding a card or equipment opens the card detail.
// Hosts that want the head without a tap make the widget untouchable.

#include <memory>
#include <string>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "application/vo/object/ItemObject.h"
#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class CommonView : public engine::Sprite {
 public:
  CommonView();
  ~CommonView() override;

  // Setting a record shows its head and camp background; null only stores it.
  const CardPtr& card() const { return card_; }
  void setCard(CardPtr card);
  const EquipPtr& equip() const { return equip_; }
  void setEquip(EquipPtr equip);
  const ItemPtr& item() const { return item_; }
  void setItem(ItemPtr item);
  // Shows the picture of any image id in the head panel (0: the player's default head); the
  // background and the stored records stay.
  void addHead(long long imageId);
  // Sets the item, card or equipment of an item-string entry "kind,id,count".
  void showView(const std::string& entry);

  // True once a head picture has been put in; false after disposal.
  bool isTrue = false;

  void dispose() override;

  const TPanelPtr& boxPanel() const { return panel_; }
  // The background image shown now ("bg1_Image", ...), or "" for none.
  std::string shownBackground() const;
  // The image id last asked for.
  long long headId() const { return headId_; }

 private:
  void build();
  void showBackground(int camp);
  void putHead(const std::shared_ptr<engine::Texture>& texture);
  void onTouch(engine::Event& e);
  void showDetail();

  CardPtr card_;
  EquipPtr equip_;
  ItemPtr item_;
  TPanelPtr panel_;
  TPanelPtr headPanel_;
  long long headId_ = -1;
  float touchStartY_ = 0;
  engine::Connection touch_;
};

using CommonViewPtr = std::shared_ptr<CommonView>;

}  // namespace dorvane
