/*
 * Builds a monster's face as a child of the host, while this object only keeps hold of the element
 * and its parts. build() does the whole drawing in one pass: the frame by camp, the values from
 * the record, then the areas that the scene mode takes away. After that only the attack can be
 * redrawn, through updataAtkFun(), until deletePanel() takes the element down.
 */
#include "application/view/ui/components/card/MonsterImgView.h"

#include "application/view/ui/components/card/CardFaceParts.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

namespace {
constexpr int kStars = 5;
constexpr int kSkillSlots = 3;
constexpr float kAtkRightInset = 10;
constexpr float kAtkTopInset = 11;
constexpr float kLabelGap = 6;
}  // namespace

std::shared_ptr<MonsterImgView> MonsterImgView::create(const HostPtr& parent, MonsterPtr monster, int scenes) {
  auto face = std::make_shared<MonsterImgView>(Key{}, parent, std::move(monster), scenes);
  face->build();
  return face;
}

MonsterImgView::MonsterImgView(Key, const HostPtr& parent, MonsterPtr monster, int scenes)
    : cardInfo(std::move(monster)), parentPanel(parent), scenes_(scenes) {
  setName("MonsterImgView");
}

MonsterImgView::~MonsterImgView() = default;

void MonsterImgView::build() {
  auto host = parentPanel.lock();
  // The host is held weakly, so it may be gone already. Returning here leaves cardImg_Panel and
  // parts_ null, which the later calls test for.
  if (!cardInfo || !host) return;
  cardImg_Panel = CardFaceParts::buildElement("cardImgPanel" + std::to_string(cardInfo->monsterCamp));
  if (!cardImg_Panel) return;
  parts_ = std::make_unique<CardFaceParts>(cardImg_Panel);
  // The element goes straight into the host; this object is only its keeper.
  host->addChild(cardImg_Panel);
  CardFaceParts::stretchTo(*cardImg_Panel, *host);
  CardFaceParts::show(parts_->find("equipType_panel"), false);
  for (int i = 1; i <= kStars; ++i) CardFaceParts::show(parts_->find("CIStars" + std::to_string(i)), false);
  for (int i = 1; i <= kSkillSlots; ++i) CardFaceParts::show(parts_->find("CISkill" + std::to_string(i)), false);
  auto name = parts_->element()->sonDisplayAs<TText>("name_txt");
  if (name) {
    name->setWordWrap(true);
    name->setHAlign(engine::HAlign::Left);
  }

  const MonsterObject& m = *cardInfo;
  if (name) name->setText(m.monsterName);
  static const char* const kTitles[] = {"rightTitle_Image", "evilTitle_Image", "novelTitle_Image"};
  // monsterCamp is an index into kTitles: camp 1 shows evilTitle_Image, and a value outside 0 to 2
  // hides all three titles.
  for (int camp = 0; camp < 3; ++camp)
    CardFaceParts::show(parts_->find("cardType_panel", kTitles[camp]), camp == m.monsterCamp);
  parts_->drawNumber("level", parts_->findPanel("level_panel", "levelNum_panel"), m.monsterLevel, "numberA",
                     CardFaceParts::Align::TopCentre);
  // This keeps the table's hit points even in modes where applyScenes() hides the area, so
  // shownHp() does not tell whether the number can be seen.
  shownHp_ = m.monsterHp;
  parts_->drawNumber("hp", parts_->findPanel("CIHp_panel", "hpNum_panel"), shownHp_, "numberB",
                     CardFaceParts::Align::TopLeft);
  shownAtk_ = m.monsterAtt;
  drawAtk();
  for (int i = 1; i <= kStars; ++i)
    CardFaceParts::show(parts_->find("CIStars" + std::to_string(i)), m.monsterRank <= kStars && i <= m.monsterRank);
  CardFaceParts::loadPicture(parts_->findPanel("cardBigImg_panel"), m.monsterIconidB);
  // Has to come last: in mode 3 it hides stars that the loop above has just shown.
  applyScenes();
}

void MonsterImgView::drawAtk() {
  auto area = parts_->findPanel("CIAtk_panel");
  parts_->drawNumber("atk", area, shownAtk_, "numberB", CardFaceParts::Align::RightInset, kAtkRightInset,
                     kAtkTopInset);
  if (area) parts_->placeLabelBefore("atk", area->sonDisplay("word3_Image"), kLabelGap);
}

// A true flag means that the area is hidden. Mode 3, for example, takes away cost, hit points,
// stars and skills but leaves level and attack; a mode outside 0 to 3 hides nothing.
void MonsterImgView::applyScenes() {
  // A monster has no cost: its area shows empty only in modes that keep it.
  bool cost = false, level = false, atk = false, hp = false, stars = false, skills = false;
  switch (scenes_) {
    case 0: cost = true; break;
    case 1: cost = level = atk = hp = skills = true; break;
    case 2: cost = atk = hp = skills = true; break;
    case 3: cost = hp = stars = skills = true; break;
    default: break;
  }
  if (cost) CardFaceParts::show(parts_->find("cost_panel"), false);
  if (level) CardFaceParts::show(parts_->find("level_panel"), false);
  if (atk) CardFaceParts::show(parts_->find("CIAtk_panel"), false);
  if (hp) CardFaceParts::show(parts_->find("CIHp_panel"), false);
  if (stars)
    for (int i = 1; i <= kStars; ++i) CardFaceParts::show(parts_->find("CIStars" + std::to_string(i)), false);
  if (skills)
    for (int i = 1; i <= kSkillSlots; ++i) CardFaceParts::show(parts_->find("CISkill" + std::to_string(i)), false);
}

void MonsterImgView::updataAtkFun(int addAtk, const std::optional<std::vector<float>>&) {
  if (!cardInfo || !parts_ || !parts_->find("CIAtk_panel")) return;
  // The table's attack is monsterAtt; the run-time atk the fight keeps is added to it.
  shownAtk_ = cardInfo->monsterAtt + cardInfo->atk + addAtk;
  drawAtk();
}

// A second call returns at once. Dropping parts_ with the element also turns later updataAtkFun()
// calls into no-ops.
void MonsterImgView::deletePanel() {
  if (!cardImg_Panel) return;
  cardImg_Panel->removeFromParent(false);
  cardImg_Panel->dispose();
  cardImg_Panel.reset();
  parts_.reset();
}

}  // namespace dorvane
