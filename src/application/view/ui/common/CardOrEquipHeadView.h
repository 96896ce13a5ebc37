#pragma once
// A portrait box showing the full face of a card, a piece of equipment or a monster, with an info
// mark (a tap on it opens the card detail) and a check mark. A tap on the empty box calls
// headClickFun. Kind 0 shows both marks with the info picture moved left, 1 the info mark alone
// (no inner box, no check), 2 no marks.

#include <functional>
#include <memory>

#include "application/view/ui/components/card/CardImgView.h"
#include "application/view/ui/components/card/EquipImgView.h"
#include "application/view/ui/components/card/MonsterImgView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class CardOrEquipHeadView : public engine::Sprite {
 public:
  explicit CardOrEquipHeadView(int kind = 0);
  ~CardOrEquipHeadView() override;

  void setType(int kind);
  // Show or remove (null) the face of that sort; the three sorts are held independently.
  void setCard(CardPtr card);
  void setEquip(EquipPtr equip);
  void setMonster(MonsterPtr monster);

  // Called when the box is tapped while it shows no card and no equipment.
  std::function<void()> headClickFun;

  // Drops the info mark's handler and removes the panel.
  void delPanel();
  // delPanel(), then disposes the children.
  void dispose() override;

  int kind() const { return kind_; }
  const TPanelPtr& boxPanel() const { return panel_; }
  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }
  const MonsterPtr& monster() const { return monster_; }
  const CardImgViewPtr& cardFace() const { return cardFace_; }
  const EquipImgViewPtr& equipFace() const { return equipFace_; }
  const MonsterImgViewPtr& monsterFace() const { return monsterFace_; }
  bool marksShown() const;

 private:
  void build();
  void showMarks(bool shown);
  void toBack(const engine::DisplayObjectPtr& face, const TPanelPtr& facePanel);
  void onInfoTouch(engine::Event& e);
  void onPanelTouch(engine::Event& e);

  int kind_ = 0;
  TPanelPtr panel_;
  TPanelPtr headPanel_;
  engine::DisplayObjectPtr box2_;
  TImagePtr info_;
  engine::DisplayObjectPtr check_;
  CardPtr card_;
  EquipPtr equip_;
  MonsterPtr monster_;
  CardImgViewPtr cardFace_;
  EquipImgViewPtr equipFace_;
  MonsterImgViewPtr monsterFace_;
  engine::Connection infoTouch_;
  engine::Connection panelTouch_;
};

}  // namespace dorvane
