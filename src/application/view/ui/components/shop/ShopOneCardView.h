#pragma once
// One drawn item of the draw result: the full card or equipment face over a name plate whose
// name takes the item's rank colour. A tap on the face opens its details.

#include <memory>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class ShopOneCardView : public engine::Sprite {
 public:
  // The face area, and the item's nominal size, in points.
  static constexpr float kFaceWidth = 354;
  static constexpr float kFaceHeight = 517;
  static constexpr float kWidth = 354;
  static constexpr float kHeight = 602;

  ShopOneCardView();

  // A null item leaves the view empty.
  void setCard(CardPtr card);
  void setEquip(EquipPtr equip);
  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }

  const std::shared_ptr<engine::TextField>& nameText() const { return name_; }
  const engine::ImagePtr& plate() const { return plate_; }
  const TPanelPtr& face() const { return face_; }

  void dispose() override;

 private:
  void showName(const std::string& name, int rank);

  TPanelPtr face_;
  engine::ImagePtr plate_;
  std::shared_ptr<engine::TextField> name_;
  CardPtr card_;
  EquipPtr equip_;
};

using ShopOneCardViewPtr = std::shared_ptr<ShopOneCardView>;

}  // namespace dorvane
