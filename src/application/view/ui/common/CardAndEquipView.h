#pragma once
// One row of the backpack's hero and equipment lists: name, level over cap, head, stars, the
// line-up or worn mark, and the buttons into the strengthening scene (strengthen for both, break
// through for heroes). Experience cards and experience equipment show both buttons grey and
// inert. A row shows one sort only; each set rewrites everything it shows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class CardAndEquipView : public engine::Sprite {
 public:
  static constexpr int kLevelLimit = 50;
  static constexpr int kCardLevel = 5;
  static constexpr int kEquipLevel = 8;
  static constexpr float kCardStrengthenX = 606;
  static constexpr float kEquipStrengthenX = 553;
  static constexpr const char* kCardLocked = "此功能需要5级才能开放！";
  static constexpr const char* kEquipLocked = "此功能需要8级才能开放！";

  CardAndEquipView();
  ~CardAndEquipView() override;

  void setCard(CardPtr card);
  void setEquip(EquipPtr equip);
  // Handed on to the strengthening screens, which call it when the player leaves them.
  std::function<void()> returnFun;

  // The two buttons, as their triggers run them.
  void tapStrengthen();
  void tapBreak();

  void dispose() override;

  const TPanelPtr& panel() const { return panel_; }
  const TButtonPtr& strengthenButton() const { return strengthen_; }
  const TButtonPtr& breakButton() const { return break_; }
  const TImagePtr& lineUpMark() const { return fightMark_; }
  const TImagePtr& wornMark() const { return wornMark_; }
  bool greyed() const { return greyed_; }
  std::string levelText() const { return level_ ? level_->text() : ""; }
  std::string nameText() const { return name_ ? name_->text() : ""; }

 private:
  void build();
  void setGrey(bool grey);
  void showStars(int rank);
  static int playerLevel();

  CardPtr card_;
  EquipPtr equip_;
  TPanelPtr panel_, stars_;
  TTextPtr name_, level_;
  TImagePtr wornMark_, fightMark_;
  TButtonPtr strengthen_, break_;
  std::shared_ptr<CommonView> head_;
  std::vector<engine::Connection> conns_;
  bool greyed_ = false;
};

using CardAndEquipViewPtr = std::shared_ptr<CardAndEquipView>;

}  // namespace dorvane
