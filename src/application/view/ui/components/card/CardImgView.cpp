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
constexpr int kWeaponPos = 2;
constexpr int kArmourPos = 3;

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
  if (!showElement("cardImgLv" + std::to_string(cardInfo->cardRank))) return;
  for (int i = 1; i <= kSkillSlots; ++i) CardFaceParts::show(parts_->find("CISkill" + std::to_string(i)), false);
  wrapLeft(parts_->find("name_txt"));
  commoneData();
  if (cardInfo->cardRank >= 5 && scenes_ != 3) startParticle();
  if (isAlert_) listenForTap([this] { WidgetSupport::openCardDetail(cardInfo); });
}

void CardImgView::commoneData() {
  if (!cardInfo || !parts_) return;
  CardObject& card = *cardInfo;
  setText(parts_->find("name_txt"), card.cardName);

  static const char* const kTitles[] = {"rightTitle_Image", "evilTitle_Image", "novelTitle_Image"};
  for (int camp = 0; camp < 3; ++camp)
    CardFaceParts::show(parts_->find("cardType_panel", kTitles[camp]), camp == card.cardCamp);

  parts_->drawNumber("level", parts_->findPanel("level_panel", "levelNum_panel"), card.level, "numberA",
                     CardFaceParts::Align::TopCentre);
  parts_->drawNumber("cost", parts_->findPanel("cost_panel", "costNum_panel"), card.cardCost, "numberA",
                     CardFaceParts::Align::TopCentre);

  hpPlus_ = atkPlus_ = 0;
  addEquipBonus();
  // The record keeps the plain values; only the numbers shown carry the bonus.
  card.hp = StaticFunctionClass::getHP(card.level, card.hpBase, card.hpUpgrade);
  card.atk = StaticFunctionClass::getATK(card.level, card.atkBase, card.atkUpgrade);
  shownHp_ = isPlus_ ? card.hp + hpPlus_ : card.hp;
  shownAtk_ = isPlus_ ? card.atk + atkPlus_ : card.atk;
  parts_->drawNumber("hp", parts_->findPanel("CIHp_panel", "hpNum_panel"), shownHp_, "numberB",
                     CardFaceParts::Align::TopLeft);
  parts_->drawNumber("atk", parts_->findPanel("CIAtk_panel", "atkNum_panel"), shownAtk_, "numberB",
                     CardFaceParts::Align::TopLeft);

  for (int camp = 0; camp < 3; ++camp)
    CardFaceParts::show(parts_->find("cardCampBg" + std::to_string(camp) + "_Image"), camp == card.cardCamp);

  drawSkills();
  applyScenes();
  CardFaceParts::loadPicture(parts_->findPanel("cardBigImg_panel"), card.cardIconidB);
}

void CardImgView::addEquipBonus() {
  const CardObject& card = *cardInfo;
  if (card.teamIndex <= 0) return;
  const auto line = isSelf_ ? AppModelList::getInstance().cdataModel().getTeamLineEquip(card.teamIndex)
                            : RivalTeamEquip::getInstance().getTeamLineEquip(card.teamIndex);
  if (!line) return;
  if (auto w = line->find(kWeaponPos); w != line->end() && w->second) atkPlus_ += w->second->atk;
  if (auto a = line->find(kArmourPos); a != line->end() && a->second) hpPlus_ += a->second->hp;
}

void CardImgView::drawSkills() {
  skills_.clear();
  for (int i = 1; i <= kSkillSlots; ++i) CardFaceParts::show(parts_->find("CISkill" + std::to_string(i)), false);
  for (const auto& entry : CardFaceParts::skillEntries(cardInfo->cardSkills)) {
    if (!isSkill_ && cardInfo->level < entry.unlockLevel) continue;
    // More unlocked skills than slots: the face names the first three.
    if (static_cast<int>(skills_.size()) >= kSkillSlots) break;
    skills_.push_back(entry.skill);
    auto slot = parts_->findPanel("CISkill" + std::to_string(skills_.size()));
    if (!slot) continue;
    slot->setVisible(true);
    setText(slot->sonDisplay("skill_txt"), entry.skill->skillName);
  }
}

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
  if (cost) CardFaceParts::show(parts_->find("cost_panel"), false);
  if (level) CardFaceParts::show(parts_->find("level_panel"), false);
  if (atk) CardFaceParts::show(parts_->find("CIAtk_panel"), false);
  if (hp) CardFaceParts::show(parts_->find("CIHp_panel"), false);
  if (skills)
    for (int i = 1; i <= kSkillSlots; ++i) CardFaceParts::show(parts_->find("CISkill" + std::to_string(i)), false);
}

void CardImgView::updataAtkFun(int addAtk, const std::optional<std::vector<float>>&) {
  if (!cardInfo || !parts_) return;
  auto area = parts_->findPanel("CIAtk_panel", "atkNum_panel");
  if (!area) return;
  // Each call shows the stored attack plus this call's change; calls don't add up.
  shownAtk_ = cardInfo->atk + addAtk;
  parts_->drawNumber("atk", area, shownAtk_, "numberB", CardFaceParts::Align::TopLeft);
}

}  // namespace dorvane
