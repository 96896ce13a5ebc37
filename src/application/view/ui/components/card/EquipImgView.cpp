/*
 * Draws one piece of equipment into a host panel from its record. build() runs once: it picks the
 * frame by camp, hides the stars and, where they apply, starts the particle and the tap.
 * commoneData() fills in what depends on the record and can run again on the same frame, since the
 * titles and stars are set anew each time. It also stores the computed attack and hit points in
 * the shared record, so a draw has an effect beyond this face.
 */
#include "application/view/ui/components/card/EquipImgView.h"

#include <SDL.h>

#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

namespace {
constexpr int kStars = 5;
// The attack number sits inside its area, off the right edge and below the top, with its label
// just before it.
constexpr float kAtkRightInset = 10;
constexpr float kAtkTopInset = 11;
constexpr float kLabelGap = 6;
}  // namespace

std::shared_ptr<EquipImgView> EquipImgView::create(const HostPtr& parent, EquipPtr equip, bool isAlert) {
  auto face = std::make_shared<EquipImgView>(Key{}, parent, std::move(equip), isAlert);
  face->build();
  return face;
}

EquipImgView::EquipImgView(Key, const HostPtr& parent, EquipPtr equip, bool isAlert)
    : CardFaceView(parent), cardInfo(std::move(equip)), isAlert_(isAlert) {
  setName("EquipImgView");
}

EquipImgView::~EquipImgView() = default;

void EquipImgView::build() {
  // Without a record or a frame the face stays empty, and neither particle nor tap is started.
  if (!cardInfo || !showElement("equipImgPanel" + std::to_string(cardInfo->equipCamp))) return;
  for (int i = 1; i <= kStars; ++i) CardFaceParts::show(parts_->find("CIStars" + std::to_string(i)), false);
  if (auto name = parts_->element()->sonDisplayAs<TText>("name_txt")) {
    name->setWordWrap(true);
    name->setHAlign(engine::HAlign::Left);
  }
  commoneData();
  // There is no upper bound here: rank 6 gets the particle, although drawStars() shows it no star.
  if (cardInfo->equipRank >= 5) startParticle();
  if (isAlert_) listenForTap([this] { WidgetSupport::openEquipDetail(cardInfo); });
}

void EquipImgView::commoneData() {
  if (!cardInfo || !parts_) return;
  EquipObject& equip = *cardInfo;
  if (auto name = parts_->element()->sonDisplayAs<TText>("name_txt")) name->setText(equip.equipName);
  drawKind();
  parts_->drawNumber("level", parts_->findPanel("level_panel", "levelNum_panel"), equip.level, "numberA",
                     CardFaceParts::Align::TopCentre);

  equip.atk = StaticFunctionClass::getATK(equip.level, equip.atkBase, equip.atkUpgrade);
  auto atkArea = parts_->findPanel("CIAtk_panel");
  parts_->drawNumber("atk", atkArea, equip.atk, "numberB", CardFaceParts::Align::RightInset, kAtkRightInset,
                     kAtkTopInset);
  // The label is placed against the number drawn under the same key, so this has to follow
  // drawNumber().
  if (atkArea) parts_->placeLabelBefore("atk", atkArea->sonDisplay("word3_Image"), kLabelGap);
  equip.hp = StaticFunctionClass::getHP(equip.level, equip.hpBase, equip.hpUpgrade);
  parts_->drawNumber("hp", parts_->findPanel("CIHp_panel", "hpNum_panel"), equip.hp, "numberB",
                     CardFaceParts::Align::TopLeft);
  // Visibility was settled by drawKind() above. A piece of type 1 reports -1 for attack here,
  // although equip.atk was still computed and stored.
  shownAtk_ = atkArea && atkArea->visible() ? equip.atk : -1;
  auto hpArea = parts_->find("CIHp_panel");
  shownHp_ = hpArea && hpArea->visible() ? equip.hp : -1;

  drawStars();
  if (!CardFaceParts::loadPicture(parts_->findPanel("cardBigImg_panel"), equip.equipIconidB))
    SDL_Log("EquipImgView: no image row for id %d", equip.equipIconidB);
}

// Titles count from 1 and types from 0, so type 1 shows equipTitle2_Image. A type outside 0 to 2
// leaves all three titles hidden and both number areas as they were.
void EquipImgView::drawKind() {
  for (int i = 1; i <= 3; ++i)
    CardFaceParts::show(parts_->find("equipType_panel", "equipTitle" + std::to_string(i) + "_Image"), false);
  auto atkArea = parts_->find("CIAtk_panel");
  auto hpArea = parts_->find("CIHp_panel");
  switch (cardInfo->equipType) {
    case 0:
      CardFaceParts::show(parts_->find("equipType_panel", "equipTitle1_Image"), true);
      CardFaceParts::show(atkArea, true);
      CardFaceParts::show(hpArea, false);
      break;
    case 1:
      CardFaceParts::show(parts_->find("equipType_panel", "equipTitle2_Image"), true);
      CardFaceParts::show(hpArea, true);
      CardFaceParts::show(atkArea, false);
      break;
    case 2:
      CardFaceParts::show(parts_->find("equipType_panel", "equipTitle3_Image"), true);
      CardFaceParts::show(atkArea, false);
      CardFaceParts::show(hpArea, false);
      break;
    default: break;
  }
}

void EquipImgView::drawStars() {
  const int rank = cardInfo->equipRank;
  for (int i = 1; i <= kStars; ++i)
    CardFaceParts::show(parts_->find("CIStars" + std::to_string(i)), rank <= kStars && i <= rank);
}

}  // namespace dorvane
