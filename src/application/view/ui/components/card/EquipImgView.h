#pragma once
// The face of one piece of equipment drawn into a host panel, in the manner of the hero card
// face: the frame of its camp, the kind title, name, level, stars, the attack (weapon) or hit
// points (armour), and the big picture. Each draw writes the formula attack and hit points back
// into the record: they are what the card face adds as the line's weapon and armour bonus.
//
//   auto face = EquipImgView::create(panel, equip, true);   // a tap opens the detail
//   face->delPanel();

#include <memory>

#include "application/vo/object/EquipObject.h"
#include "application/view/ui/components/card/CardFaceView.h"

namespace dorvane {

class EquipImgView : public CardFaceView {
  struct Key {};

 public:

  // Builds and draws the face into the host; with no record or no host the face stays empty.
  static std::shared_ptr<EquipImgView> create(const HostPtr& parent, EquipPtr equip, bool isAlert = false);
  EquipImgView(Key, const HostPtr& parent, EquipPtr equip, bool isAlert);
  ~EquipImgView() override;

  // Redraws every value from the record (after a strengthening).
  void commoneData() override;

  EquipPtr cardInfo;

  // What the last draw showed: the number drawn in each area, -1 for an area left empty.
  int shownAtk() const { return shownAtk_; }
  int shownHp() const { return shownHp_; }

 private:
  void build();
  void drawKind();
  void drawStars();

  bool isAlert_;
  int shownAtk_ = -1;
  int shownHp_ = -1;
};

using EquipImgViewPtr = std::shared_ptr<EquipImgView>;

}  // namespace dorvane
