/*
 * Draws a hero card in two steps: `build()` makes the drawing for the card's rank and looks its
 * parts up once, then `commoneData()` fills them from the record. The name, skills and picture
 * each remember what they last showed and are skipped when nothing changed, while the numbers rely
 * on the same check in `drawNumber()`. `showCard()` reuses the drawing as long as the rank stays
 * the same; otherwise it has to clear those memories before it builds again.
 */
#include "application/view/ui/components/card/CardImgView.h"

#include "application/model/AppModelList.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "application/view/ui/components/card/RivalTeamEquip.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

namespace {

constexpr int kSkillSlots = 3;
// Keys into the map of equipment worn on a team line: the piece at 2 adds its attack, the piece at
// 3 its hit points.
constexpr int kWeaponPos = 2;
constexpr int kArmourPos = 3;

// A part that is null or isn't a text field is ignored, so a layout may lack it.
void setText(const engine::DisplayObjectPtr& part, const std::string& text) {
  if (auto t = std::dynamic_pointer_cast<TText>(part)) t->setText(text);
}

void wrapLeft(const engine::DisplayObjectPtr& part) {
  if (auto t = std::dynamic_pointer_cast<TText>(part)) {
    t->setWordWrap(true);
    t->setHAlign(engine::HAlign::Left);
  }
}

}  // namespace

// Construction and `build()` are separate because the face adds itself to the host through
// shared_from_this(), which works only once the shared pointer exists.
std::shared_ptr<CardImgView> CardImgView::create(const HostPtr& parent, CardPtr card, int scenes, bool isAlert,
                                                 bool isPlus, bool isSelf, bool isSkill) {
  auto face = std::make_shared<CardImgView>(Key{}, parent, std::move(card), scenes, isAlert, isPlus, isSelf, isSkill);
  face->build();
  return face;
}

CardImgView::CardImgView(Key, const HostPtr& parent, CardPtr card, int scenes, bool isAlert, bool isPlus, bool isSelf,
                         bool isSkill)
    : CardFaceView(parent), cardInfo(std::move(card)), scenes_(scenes), isAlert_(isAlert), isPlus_(isPlus),
      isSelf_(isSelf), isSkill_(isSkill) {
  setName("CardImgView");
}

CardImgView::~CardImgView() = default;

void CardImgView::build() {
  if (!cardInfo || parentPanel.expired()) return;
  hpPlus_ = atkPlus_ = 0;
  // Rank 4, for instance, asks for the layout part "cardImgLv4"; without such a part the face
  // stays empty.
  if (!showElement("cardImgLv" + std::to_string(cardInfo->cardRank))) return;
  shownRank_ = cardInfo->cardRank;
  bindParts();
  for (const auto& slot : bound_.skillSlots) CardFaceParts::show(slot, false);
  wrapLeft(bound_.name);
  commoneData();
  // Ranks of 5 and up get the particle, except in scene 3.
  if (cardInfo->cardRank >= 5 && scenes_ != 3) startParticle();
  // The card is read at the moment of the tap, so after `showCard()` the detail opens for the new
  // card.
  if (isAlert_) listenForTap([this] { WidgetSupport::openCardDetail(cardInfo); });
}

// Looks everything up once, so that redraws don't search the layout. A missing part stays null,
// and the code that uses it passes over it.
void CardImgView::bindParts() {
  Parts p;
  p.name = parts_->find("name_txt");
  static const char* const kTitles[] = {"rightTitle_Image", "evilTitle_Image", "novelTitle_Image"};
  // One index serves two things: camps 0 to 2 for the titles and backgrounds, and the skill slots,
  // whose names count from 1, so index 0 is "CISkill1".
  for (int camp = 0; camp < 3; ++camp) {
    p.titles[camp] = parts_->find("cardType_panel", kTitles[camp]);
    p.campBacks[camp] = parts_->find("cardCampBg" + std::to_string(camp) + "_Image");
    p.skillSlots[camp] = parts_->findPanel("CISkill" + std::to_string(camp + 1));
    p.skillTexts[camp] = p.skillSlots[camp] ? p.skillSlots[camp]->sonDisplay("skill_txt") : nullptr;
  }
  p.levelNum = parts_->findPanel("level_panel", "levelNum_panel");
  p.costNum = parts_->findPanel("cost_panel", "costNum_panel");
  p.hpNum = parts_->findPanel("CIHp_panel", "hpNum_panel");
  p.atkNum = parts_->findPanel("CIAtk_panel", "atkNum_panel");
  p.bigImg = parts_->findPanel("cardBigImg_panel");
  p.costPanel = parts_->find("cost_panel");
  p.levelPanel = parts_->find("level_panel");
  p.atkPanel = parts_->find("CIAtk_panel");
  p.hpPanel = parts_->find("CIHp_panel");
  bound_ = std::move(p);
}

void CardImgView::showCard(CardPtr card) {
  cardInfo = std::move(card);
  // With a null card the face keeps the picture and values it last showed.
  if (!cardInfo) return;
  if (parts_ && cardInfo->cardRank == shownRank_) {
    commoneData();
    return;
  }
  // Another rank is another drawing: the old one goes, with what it showed.
  dropElement();
  // These describe the drawing just dropped. Left as they were, the redraw would take name, skills
  // and picture as already shown and leave the new drawing without them.
  bound_ = Parts{};
  nameShown_ = skillsShown_ = false;
  shownPicture_ = 0;
  shownRank_ = -1;
  build();
}

// Also writes to the caller's record: hit points and attack are worked out again from level, base
// and upgrade and stored there.
void CardImgView::commoneData() {
  if (!cardInfo || !parts_) return;
  CardObject& card = *cardInfo;
  if (!nameShown_ || shownName_ != card.cardName) {
    setText(bound_.name, card.cardName);
    shownName_ = card.cardName;
    nameShown_ = true;
  }

  // A camp outside 0 to 2 shows no title and, further down, no background.
  for (int camp = 0; camp < 3; ++camp) CardFaceParts::show(bound_.titles[camp], camp == card.cardCamp);

  parts_->drawNumber("level", bound_.levelNum, card.level, "numberA", CardFaceParts::Align::TopCentre);
  parts_->drawNumber("cost", bound_.costNum, card.cardCost, "numberA", CardFaceParts::Align::TopCentre);

  // `addEquipBonus()` adds to these, so they start from zero on each redraw; otherwise the bonus
  // would grow with every call.
  hpPlus_ = atkPlus_ = 0;
  addEquipBonus();
  // The record keeps the plain values; only the numbers shown carry the bonus.
  card.hp = StaticFunctionClass::getHP(card.level, card.hpBase, card.hpUpgrade);
  card.atk = StaticFunctionClass::getATK(card.level, card.atkBase, card.atkUpgrade);
  // With 500 plain hit points and a bonus of 80, the face shows 580 if `isPlus_` is set and 500 if
  // not; `hpPlus()` tells 80 in both cases.
  shownHp_ = isPlus_ ? card.hp + hpPlus_ : card.hp;
  shownAtk_ = isPlus_ ? card.atk + atkPlus_ : card.atk;
  parts_->drawNumber("hp", bound_.hpNum, shownHp_, "numberB", CardFaceParts::Align::TopLeft);
  parts_->drawNumber("atk", bound_.atkNum, shownAtk_, "numberB", CardFaceParts::Align::TopLeft);

  for (int camp = 0; camp < 3; ++camp) CardFaceParts::show(bound_.campBacks[camp], camp == card.cardCamp);

  drawSkills();
  // Has to follow `drawSkills()`, which turns skill slots visible that the scene may want hidden.
  applyScenes();
  showPicture(card.cardIconidB);
}

void CardImgView::showPicture(long long imageId) {
  // 0 stands for no picture, so an id of 0 never counts as already shown.
  if (shownPicture_ != 0 && shownPicture_ == imageId) return;
  // A kept face that shows another card puts its picture in place of the old one.
  if (shownPicture_ != 0 && bound_.bigImg)
    while (auto old = bound_.bigImg->getChildByName("cardBigImg")) old->removeFromParent(true);
  // An id that the image table lacks is stored as 0, so the next redraw tries it again.
  shownPicture_ = CardFaceParts::loadPicture(bound_.bigImg, imageId) ? imageId : 0;
}

void CardImgView::addEquipBonus() {
  const CardObject& card = *cardInfo;
  // Only a team index above 0 has a line to look up; other cards get no bonus.
  if (card.teamIndex <= 0) return;
  const auto line = isSelf_ ? AppModelList::getInstance().cdataModel().getTeamLineEquip(card.teamIndex)
                            : RivalTeamEquip::getInstance().getTeamLineEquip(card.teamIndex);
  if (!line) return;
  if (auto w = line->find(kWeaponPos); w != line->end() && w->second) atkPlus_ += w->second->atk;
  if (auto a = line->find(kArmourPos); a != line->end() && a->second) hpPlus_ += a->second->hp;
}

// Level is part of the check because it decides which skills are unlocked: a skill with unlock
// level 10 is left out at level 9 and named at level 10. With `isSkill_` set the level doesn't
// matter and locked skills are named too.
void CardImgView::drawSkills() {
  const CardObject& card = *cardInfo;
  // The same skills at the same level show what they showed.
  if (skillsShown_ && skillsDrawn_ == card.cardSkills && skillsLevel_ == card.level) return;
  skills_.clear();
  for (const auto& slot : bound_.skillSlots) CardFaceParts::show(slot, false);
  for (const auto& entry : CardFaceParts::skillEntries(card.cardSkills)) {
    if (!isSkill_ && card.level < entry.unlockLevel) continue;
    // More unlocked skills than slots: the face names the first three.
    if (static_cast<int>(skills_.size()) >= kSkillSlots) break;
    skills_.push_back(entry.skill);
    const std::size_t at = skills_.size() - 1;
    // A skill without a slot in this layout still counts in `shownSkills()`.
    if (!bound_.skillSlots[at]) continue;
    bound_.skillSlots[at]->setVisible(true);
    setText(bound_.skillTexts[at], entry.skill->skillName);
  }
  skillsDrawn_ = card.cardSkills;
  skillsLevel_ = card.level;
  skillsShown_ = true;
}

// A flag set to true means hide. Nothing is shown again here, so the parts a scene hides stay
// hidden for as long as this drawing lasts. Scene 0 hides nothing, scene 2 keeps the level, and
// scene 3 keeps level and attack.
void CardImgView::applyScenes() {
  bool cost = false, level = false, atk = false, hp = false, skills = false;
  switch (scenes_) {
    case 1: cost = level = atk = hp = skills = true; break;
    case 2: cost = atk = hp = skills = true; break;
    case 3: cost = hp = skills = true; break;
    case 4: cost = true; break;
    case 5: cost = skills = true; break;
    default: break;
  }
  if (cost) CardFaceParts::show(bound_.costPanel, false);
  if (level) CardFaceParts::show(bound_.levelPanel, false);
  if (atk) CardFaceParts::show(bound_.atkPanel, false);
  if (hp) CardFaceParts::show(bound_.hpPanel, false);
  if (skills)
    for (const auto& slot : bound_.skillSlots) CardFaceParts::show(slot, false);
}

// The change isn't written to the record, so the next `commoneData()` shows the attack without it.
void CardImgView::updataAtkFun(int addAtk, const std::optional<std::vector<float>>&) {
  if (!cardInfo || !parts_ || !bound_.atkNum) return;
  // Each call shows the stored attack plus this call's change; calls don't add up.
  shownAtk_ = cardInfo->atk + addAtk;
  parts_->drawNumber("atk", bound_.atkNum, shownAtk_, "numberB", CardFaceParts::Align::TopLeft);
}

}  // namespace dorvane
