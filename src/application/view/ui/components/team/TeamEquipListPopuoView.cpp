#include "application/view/ui/components/team/TeamEquipListPopuoView.h"

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/TeamProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/team/TeamEquipListItemClass.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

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
    : FeatureSubView(name, std::move(host), args),
      closeFun_(args.fn<void()>("close")),
      index_(engine::readInt(args.plain(), "index")),
      place_(engine::readInt(args.plain(), "place")),
      equip_(engine::readDouble(args.plain(), "equip")) {
  setName("TeamEquipListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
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
  std::stable_sort(all.begin(), all.end(), [](const EquipPtr& a, const EquipPtr& b) {
    if (a->upgradeCaps != b->upgradeCaps) return a->upgradeCaps > b->upgradeCaps;
    if (a->level != b->level) return a->level > b->level;
    return a->equipRank > b->equipRank;
  });
  CDataModel::EquipList offered;
  for (const auto& e : all)
    if (e && e->layout_line <= 0 && e->layout_pos <= 0) offered.push_back(e);
  const EquipPtr here = model.getTeamPosEquip(line, place);
  if (here && std::find(all.begin(), all.end(), here) != all.end()) offered.insert(offered.begin(), here);
  return offered;
}

std::string TeamEquipListPopuoView::putOnRefusal(const EquipPtr& piece) {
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
  TeamProxy::getInstance().teamRemoveEquipServer(Payload()
                                                     .with("userCardId", piece->id)
                                                     .with("layout_line", piece->layout_line)
                                                     .with("layout_pos", piece->layout_pos));
}

void TeamEquipListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("equipList_panel");
  if (!panel_) return;
  addChild(panel_);
  const double factor = StaticFunctionClass::adaptive(*panel_, 2);
  list_ = ui_.need<TList>(panel_, "tEquipList_list");
  returnBtn_ = ui_.need<TButton>(panel_, "teamReturn_btn");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    const int line = index_, place = place_;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory(
        [row, line, place] { return std::make_shared<TeamEquipListItemClass>(row, line, place); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowHeight));
    auto& bar = BottomManager::getInstance();
    if (bar.stage() && factor > 0) {
      const float height = static_cast<float>(bar.y() / factor) - list_->y() - kAboveBar;
      if (height > 0) {
        list_->hheight = height;
        list_->listPanel->setSize(list_->wwidth, height);
      }
    }
    list_->showList();
  }
  if (returnBtn_) conns_.push_back(returnBtn_->triggeredSignal.add([this] { goBack(); }));
  updataInfo();
}

void TeamEquipListPopuoView::updataInfo() {
  if (closed_) return;
  const CDataModel::EquipList offered = offeredEquip(index_, place_);
  if (offered.empty() || !list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  for (const auto& e : offered) rows.push_back({{"id", e->id}});
  list_->listPanel->setData(std::move(rows));
}

void TeamEquipListPopuoView::goBack() {
  const int line = index_;
  delPanel();
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"index", line}}));
}

void TeamEquipListPopuoView::close() {
  if (closeFun_) closeFun_();
}

void TeamEquipListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
  panel_.reset();
  list_.reset();
}

}  // namespace dorvane
