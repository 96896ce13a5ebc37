#pragma once
// The head box of a card or a piece of equipment (the wanted poster's rewards). A touch on it
// stops there, so its hosts never see it; one that ends on the box opens the card detail.

#include <memory>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class CardOrEquipView : public engine::Sprite {
 public:
  CardOrEquipView();
  ~CardOrEquipView() override;

  // Shows the record's head and camp background and keeps the record for the tap.
  void setCard(CardPtr card);
  void setEquip(EquipPtr equip);
  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }

  // Hides the backgrounds, empties the head panel, stops taking touches.
  void delPanel();
  // delPanel(), then disposes the children.
  void dispose() override;

  bool isTrue = false;

  const TPanelPtr& boxPanel() const { return panel_; }
  std::string shownBackground() const;

 private:
  void build();
  void showBackground(int camp);
  void loadHead(long long imageId);
  void onTouch(engine::Event& e);

  CardPtr card_;
  EquipPtr equip_;
  TPanelPtr panel_;
  TPanelPtr headPanel_;
  long long headId_ = -1;
  engine::Connection touch_;
};

}  // namespace dorvane
