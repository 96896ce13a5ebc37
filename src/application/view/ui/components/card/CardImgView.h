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

#include <array>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/SkillObject.h"
#include "application/view/ui/components/card/CardFaceView.h"

namespace dorvane {

class CardImgView : public CardFaceView {
  struct Key {};

 public:

  // Builds and draws the face into the host; with no card or no host the face stays empty (it is
  // still returned, and is then in no container).
  static std::shared_ptr<CardImgView> create(const HostPtr& parent, CardPtr card, int scenes = 0,
                                             bool isAlert = false, bool isPlus = false, bool isSelf = true,
                                             bool isSkill = false);
  CardImgView(Key, const HostPtr& parent, CardPtr card, int scenes, bool isAlert, bool isPlus, bool isSelf,
              bool isSkill);
  ~CardImgView() override;

  // Redraws every value from the card record with the options given at construction. What the
  // face already shows stays as it is: redrawing an unchanged card builds nothing.
  void commoneData() override;
  // Shows another record (or the same one again) on this face: the face keeps its drawing and
  // changes what differs; a card of another rank gets the drawing of that rank.
  void showCard(CardPtr card);
  // Redraws the attack after a change of addAtk during a fight: the record's attack plus this
  // call's change (changes of several calls don't add up). The colour matrix is accepted and not
  // applied.
  void updataAtkFun(int addAtk, const std::optional<std::vector<float>>& matrix = std::nullopt);

  CardPtr cardInfo;
  // Free for the battle: set when the card has been played.
  bool isPlayed = false;

  // What the last draw worked out and showed; for screens and tests.
  int hpPlus() const { return hpPlus_; }
  int atkPlus() const { return atkPlus_; }
  int shownHp() const { return shownHp_; }
  int shownAtk() const { return shownAtk_; }
  const std::vector<SkillPtr>& shownSkills() const { return skills_; }
  int scenes() const { return scenes_; }

 private:
  void build();
  void bindParts();
  void addEquipBonus();
  void drawSkills();
  void showPicture(long long imageId);
  void applyScenes();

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

  // The parts the values go into, looked up once per drawing.
  struct Parts {
    engine::DisplayObjectPtr name;
    std::array<engine::DisplayObjectPtr, 3> titles, campBacks;
    TPanelPtr levelNum, costNum, hpNum, atkNum, bigImg;
    engine::DisplayObjectPtr costPanel, levelPanel, atkPanel, hpPanel;
    std::array<TPanelPtr, 3> skillSlots;
    std::array<engine::DisplayObjectPtr, 3> skillTexts;
  };
  Parts bound_;
  int shownRank_ = -1;
  std::string shownName_;
  bool nameShown_ = false;
  long long shownPicture_ = 0;
  std::string skillsDrawn_;
  int skillsLevel_ = -1;
  bool skillsShown_ = false;
};

using CardImgViewPtr = std::shared_ptr<CardImgView>;

}  // namespace dorvane
