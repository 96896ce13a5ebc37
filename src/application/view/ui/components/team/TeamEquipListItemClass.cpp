/*
 * Draws one row of equipment and carries out its taps. The row looks its piece up by id through
 * equip() whenever it draws or is tapped, so no piece is stored here. The line and place given at
 * construction say where to put a piece on, while taking off relies on the piece's own placement.
 */
#include "application/view/ui/components/team/TeamEquipListItemClass.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"
#include "engine/data/Json.h"

namespace dorvane {

TeamEquipListItemClass::TeamEquipListItemClass(pugi::xml_node panelXml, int line, int place)
    : TeamChooserRow(panelXml, {"equipList", "zhuangbeizhong_Image", "replace_btn"}), line_(line), place_(place) {}

TeamEquipListItemClass::~TeamEquipListItemClass() = default;

EquipPtr TeamEquipListItemClass::equip() const {
  return AppModelList::getInstance().cdataModel().getEquip(engine::readDouble(data(), "id"));
}

void TeamEquipListItemClass::commitData() {
  if (!itemPanel) return;
  const EquipPtr e = equip();
  if (!e) return;
  if (head_) head_->setEquip(e);
  if (nameTxt_) nameTxt_->setText(e->equipName);
  if (levelTxt_) levelTxt_->setText(std::to_string(e->level));
  showStars(e->equipRank);
  // Line and place must both be above 0 for the piece to count as placed.
  showPlaced(e->layout_line > 0 && e->layout_pos > 0);
}

void TeamEquipListItemClass::openDetail() { WidgetSupport::openEquipDetail(equip()); }

void TeamEquipListItemClass::tapPutOn() { TeamEquipListPopuoView::putOn(equip(), line_, place_); }

void TeamEquipListItemClass::tapTakeOff() { TeamEquipListPopuoView::takeOff(equip()); }

}  // namespace dorvane
