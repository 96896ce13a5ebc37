/*
 * Supplies the equipment's side of the strengthening screen: the piece, its HP and attack by
 * level, its refusals and its face. The base class runs the sequence and calls these overrides,
 * testing target() before those that read equip_ unguarded. capped() and previewMore() keep their
 * base versions, so the level previewed is the one the experience gives.
 */
#include "application/view/ui/components/strengthen/StrengthenEquipPopuoView.h"

#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/view/ui/components/card/EquipImgView.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

EquipPtr pieceOf(const Payload& args) {
  if (auto e = args.shared<EquipObject>("equip")) return e;
  // A caller that names the piece by its owned id.
  const double id = engine::readDouble(args.value("equip"), "id");
  return id > 0 ? AppModelList::getInstance().cdataModel().getEquip(id) : nullptr;
}

}  // namespace

StrengthenEquipPopuoView::StrengthenEquipPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : StrengthenFeedView(name, std::move(host), args,
                         {"strengthenEquip", "equipStrengthen_panel", kNoEquip, "upEquip", "tutorial7", 3}),
      equip_(pieceOf(args)) {
  setName("StrengthenEquipPopuoView");
}

StrengthenEquipPopuoView::~StrengthenEquipPopuoView() = default;

int StrengthenEquipPopuoView::hpAt(int level) const {
  return StaticFunctionClass::getHP(level, equip_->hpBase, equip_->hpUpgrade);
}

int StrengthenEquipPopuoView::atkAt(int level) const {
  return StaticFunctionClass::getATK(level, equip_->atkBase, equip_->atkUpgrade);
}

// Silver is tested before level, so a piece at its maximum with too little silver gets the silver
// prompt. A cost of 1000 needs the full 1000, whatever vipNum_ is. A missing user counts as having
// none.
const char* StrengthenEquipPopuoView::refusal() const {
  const auto user = AppModelList::getInstance().cdataModel().userObject;
  // The whole cost: the VIP share shown does not apply to equipment.
  if (dataObj_.money > (user ? user->money2 : 0)) return kNoSilver;
  if (equip_->level >= equip_->levelMax) return kTopLevel;
  return nullptr;
}

Payload StrengthenEquipPopuoView::withTarget(Payload data) const { return data.withAny("equip", equip_); }

CDataModel::CopyList StrengthenEquipPopuoView::autoPicks() const {
  return StrengProxy::getInstance().getAutomaticallyAdd(equip_);
}

void StrengthenEquipPopuoView::fillSlot(StrengView& slot, const StrengView::ItemPtr& item) {
  // The cast turns a null item, or one that is not equipment, into a null piece for the slot.
  slot.setEquip(std::dynamic_pointer_cast<EquipObject>(item));
}

std::shared_ptr<CardFaceView> StrengthenEquipPopuoView::makeFace(const CardFaceView::HostPtr& host) {
  return EquipImgView::create(host, equip_, true);
}

void StrengthenEquipPopuoView::showOwnInfo() {
  // Both figures are worked out from the level with the formula the preview uses, not read from
  // the stored hp and atk.
  if (equip_ && hp_) hp_->setText(std::to_string(hpAt(equip_->level)));
  if (equip_ && atk_) atk_->setText(std::to_string(atkAt(equip_->level)));
}

}  // namespace dorvane
