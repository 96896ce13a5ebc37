#pragma once
// The face of one hero card drawn into a host panel: the rank frame, name, camp marks, level,
// cost, hit points and attack, up to three skill names and the big picture. It reads the card
// record it is handed (the caller's own record, not a copy), writes the card's plain hit points
// and attack back into it, and reads the equipment worn on the card's line for the bonus.
//
// Build it with create(); the face puts itself into the host at once:
//   auto face = CardImgView::create(panel, card, 0, true);   // a tap opens the card detail
//   ...
//   face->delPanel();   // or dispose() to end the particle and every child too

#include <memory>
#include <optional>
#include <vector>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/SkillObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace engine {
class ParticleSystem;
}

namespace dorvane {

class CardFaceParts;

class CardImgView : public engine::Sprite {
  struct Key {};

 public:
  using HostPtr = std::shared_ptr<engine::DisplayObjectContainer>;

  // Builds and draws the face into the host; with no card or no host the face stays empty (it is
  // still returned, and is then in no container).
  static std::shared_ptr<CardImgView> create(const HostPtr& parent, CardPtr card, int scenes = 0,
                                             bool isAlert = false, bool isPlus = false, bool isSelf = true,
                                             bool isSkill = false);
  CardImgView(Key, const HostPtr& parent, CardPtr card, int scenes, bool isAlert, bool isPlus, bool isSelf,
              bool isSkill);
  ~CardImgView() override;

  // Redraws every value from the card record with the options given at construction.
  void commoneData();
  // Redraws the attack after a change of addAtk during a fight: the record's attack plus this
  // call's change (changes of several calls don't add up). The colour matrix is accepted and not
  // applied.
  void updataAtkFun(int addAtk, const std::optional<std::vector<float>>& matrix = std::nullopt);
  // Takes the tap listener off the panel, disposes the panel and forgets it.
  void delPanel();
  // Ends the particle, then delPanel(), then removes and disposes every remaining child.
  void dispose() override;

  // The face's drawing; owners may move, fade, filter or re-parent it.
  TPanelPtr cardImg_Panel;
  CardPtr cardInfo;
  std::weak_ptr<engine::DisplayObjectContainer> parentPanel;
  // Free for the battle: set when the card has been played.
  bool isPlayed = false;

  // What the last draw worked out and showed; for screens and tests.
  int hpPlus() const { return hpPlus_; }
  int atkPlus() const { return atkPlus_; }
  int shownHp() const { return shownHp_; }
  int shownAtk() const { return shownAtk_; }
  const std::vector<SkillPtr>& shownSkills() const { return skills_; }
  bool hasParticle() const { return particle_ != nullptr; }
  int scenes() const { return scenes_; }

 private:
  void build();
  void addEquipBonus();
  void drawSkills();
  void applyScenes();
  void stopParticle();

  int scenes_;
  bool isAlert_;
  bool isPlus_;
  bool isSelf_;
  bool isSkill_;
  int hpPlus_ = 0;
  int atkPlus_ = 0;
  int shownHp_ = 0;
  int shownAtk_ = 0;
  std::vector<SkillPtr> skills_;
  std::unique_ptr<CardFaceParts> parts_;
  std::shared_ptr<engine::ParticleSystem> particle_;
  engine::Connection tap_;
};

using CardImgViewPtr = std::shared_ptr<CardImgView>;

}  // namespace dorvane
