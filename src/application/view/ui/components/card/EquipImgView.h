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
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace engine {
class ParticleSystem;
}

namespace dorvane {

class CardFaceParts;

class EquipImgView : public engine::Sprite {
  struct Key {};

 public:
  using HostPtr = std::shared_ptr<engine::DisplayObjectContainer>;

  // Builds and draws the face into the host; with no record or no host the face stays empty.
  static std::shared_ptr<EquipImgView> create(const HostPtr& parent, EquipPtr equip, bool isAlert = false);
  EquipImgView(Key, const HostPtr& parent, EquipPtr equip, bool isAlert);
  ~EquipImgView() override;

  // Redraws every value from the record (after a strengthening).
  void commoneData();
  // Takes the tap listener off the element, disposes it, removes it and forgets it.
  void delPanel();
  // Ends the particle, then delPanel(), then removes and disposes every remaining child.
  void dispose() override;

  TPanelPtr cardImg_Panel;
  EquipPtr cardInfo;
  std::weak_ptr<engine::DisplayObjectContainer> parentPanel;

  // What the last draw showed: the number drawn in each area, -1 for an area left empty.
  int shownAtk() const { return shownAtk_; }
  int shownHp() const { return shownHp_; }
  bool hasParticle() const { return particle_ != nullptr; }

 private:
  void build();
  void drawKind();
  void drawStars();
  void stopParticle();

  bool isAlert_;
  int shownAtk_ = -1;
  int shownHp_ = -1;
  std::unique_ptr<CardFaceParts> parts_;
  std::shared_ptr<engine::ParticleSystem> particle_;
  engine::Connection tap_;
};

using EquipImgViewPtr = std::shared_ptr<EquipImgView>;

}  // namespace dorvane
