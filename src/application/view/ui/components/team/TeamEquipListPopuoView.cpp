/*
 * Decides which equipment a chooser offers for one place of a line, and sends the requests that
 * put a piece on or take it off. offeredIds() turns the list from offeredEquip() into ids for the
 * base class, and rowFactory() gives the rows the line and place they need to call putOn() later.
 * These actions are static and work from their arguments, so a row needs no pointer to this view.
 */
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/TeamProxy.h"
#include "application/view/ui/components/team/TeamEquipListItemClass.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

void showPrompt(const std::string& text) {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = text;
  GameSignals::promptSignal.dispatch(prompt);
}

}  // namespace

TeamEquipListPopuoView::TeamEquipListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                               const Payload& args)
    : TeamChooserView(name, std::move(host), args, "equipList", "equipList_panel", "tEquipList_list"),
      place_(engine::readInt(args.plain(), "place")),
      equip_(engine::readDouble(args.plain(), "equip")) {
  setName("TeamEquipListPopuoView");
}

int TeamEquipListPopuoView::typeOfPlace(int place) {
  if (place < 2) return -1;
  if (place == 2) return 0;
  if (place == 3) return 1;
  return 2;
}

CDataModel::EquipList TeamEquipListPopuoView::offeredEquip(int line, int place) {
  const int type = typeOfPlace(place);
  if (type < 0) return {};
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  CDataModel::EquipList all = model.getEquipType(type, 0);
  // Sorts by upgradeCaps, then level, then equipRank, highest first: caps 5 at level 10 comes
  // before caps 4 at level 60. Full ties keep the model's order because the sort is stable.
  std::stable_sort(all.begin(), all.end(), [](const EquipPtr& a, const EquipPtr& b) {
    if (a->upgradeCaps != b->upgradeCaps) return a->upgradeCaps > b->upgradeCaps;
    if (a->level != b->level) return a->level > b->level;
    return a->equipRank > b->equipRank;
  });
  CDataModel::EquipList offered;
  for (const auto& e : all)
    if (e && e->layout_line <= 0 && e->layout_pos <= 0) offered.push_back(e);
  const EquipPtr here = model.getTeamPosEquip(line, place);
  // The piece on this very place was dropped by the filter above as placed, so it is put back at
  // the front, provided its type matches the place.
  if (here && std::find(all.begin(), all.end(), here) != all.end()) offered.insert(offered.begin(), here);
  return offered;
}

std::string TeamEquipListPopuoView::putOnRefusal(const EquipPtr& piece) {
  // A null piece also gives "", so an empty answer alone does not mean there is something to put
  // on; putOn() tests for null itself.
  if (!piece || AppModelList::getInstance().cdataModel().isCanEquipMax(piece)) return "";
  switch (piece->equipType) {
    case 0: return "武器数量已经达到最大！";
    case 1: return "防具数量已经达到最大！";
    default: return "饰品数量已经达到最大！";
  }
}

void TeamEquipListPopuoView::putOn(const EquipPtr& piece, int line, int place) {
  if (!piece || line <= 0 || place <= 0) return;
  // The placed copies of the template count, the one being replaced on this place included.
  if (const std::string refusal = putOnRefusal(piece); !refusal.empty()) {
    showPrompt(refusal);
    return;
  }
  TeamProxy::getInstance().teamEquipServer(
      Payload().with("userCardId", piece->id).with("layout_line", line).with("layout_pos", place));
}

void TeamEquipListPopuoView::takeOff(const EquipPtr& piece) {
  if (!piece) return;
  // The position comes from the piece, not from the chooser, so the request names the place the
  // piece really holds.
  TeamProxy::getInstance().teamRemoveEquipServer(Payload()
                                                     .with("userCardId", piece->id)
                                                     .with("layout_line", piece->layout_line)
                                                     .with("layout_pos", piece->layout_pos));
}

engine::List::RendererFactory TeamEquipListPopuoView::rowFactory(pugi::xml_node row) const {
  // Copied into locals so that the factory captures plain values and does not depend on this
  // view's lifetime.
  const int line = index_, place = place_;
  return [row, line, place] { return std::make_shared<TeamEquipListItemClass>(row, line, place); };
}

std::vector<double> TeamEquipListPopuoView::offeredIds() const {
  std::vector<double> ids;
  for (const auto& e : offeredEquip(index_, place_)) ids.push_back(e->id);
  return ids;
}

}  // namespace dorvane
