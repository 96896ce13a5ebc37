#include "application/view/ui/components/team/TeamListPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/TeamProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/team/TeamHeadListItemClass.h"
#include "application/vo/object/PromptObject.h"
#include "application/vo/object/SystemObject.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr int kDefaultTeamMax = 20;

int teamMax() {
  const auto& sys = GameConfig::getInstance().initSystemInfo;
  return sys && sys->teamMax > 0 ? sys->teamMax : kDefaultTeamMax;
}

nlohmann::json headRow(const TeamSlotEntry& e) {
  return {{"index", e.index}, {"status", e.status}, {"level", e.openLevel}, {"card", e.card ? e.card->id : 0.0}};
}

}  // namespace

TeamListPopuoView::TeamListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      closeFun_(args.fn<void()>("close")),
      index_(engine::readInt(args.plain(), "index")) {
  setName("TeamListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

TeamListPopuoView::~TeamListPopuoView() {
  if (info_) info_->delEvent();
}

std::vector<TeamSlotEntry> TeamListPopuoView::buildEntries(int& equipHp) {
  equipHp = 0;
  std::vector<TeamSlotEntry> entries;
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  const GameConfig& config = GameConfig::getInstance();
  const int level = model.userObject ? model.userObject->level() : 1;
  const int n = config.getCardSlot(level);
  if (n <= 0) return entries;
  for (int k = 1; k <= n; ++k) {
    TeamSlotEntry e;
    e.index = k;
    if (auto it = model.teamList.find(k); it != model.teamList.end() && it->second) {
      e.status = TeamSlotEntry::Occupied;
      e.card = it->second;
    } else {
      e.status = TeamSlotEntry::Empty;
    }
    e.equip = model.getTeamLineEquip(k);
    // Equipment left on a line without a hero still counts.
    if (e.equip)
      for (const auto& [place, piece] : *e.equip)
        if (place >= 2 && place <= 5 && piece && piece->hp > 0) equipHp += piece->hp;
    entries.push_back(std::move(e));
  }
  TeamSlotEntry locked;
  locked.index = n + 1;
  locked.status = TeamSlotEntry::Locked;
  locked.openLevel = config.getLevelSlot(n + 1);
  entries.push_back(locked);
  return entries;
}

void TeamListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("teamList_panel");
  if (panel_) addChild(panel_);
  bindControls();
  if (top_) StaticFunctionClass::adaptive(*top_, 2);
  if (content_) {
    const double s = StaticFunctionClass::adaptive(*content_, 3);
    const GameConfig& c = GameConfig::getInstance();
    content_->setPosition(static_cast<float>((c.stageFullWidth - content_->wwidth * s) / 2),
                          static_cast<float>((c.stageFullHeight - content_->hheight * s) / 2));
    info_ = std::make_shared<TeamListItemInfoView>(content_, 1);
    info_->bind();
  }
  std::weak_ptr<TeamListPopuoView> weak = std::static_pointer_cast<TeamListPopuoView>(shared_from_this());
  TeamHeadListItemClass::showHeads(
      headList_,
      [weak](int index) {
        if (auto self = weak.lock()) self->selectSlot(index);
      },
      [weak] {
        auto self = weak.lock();
        return self ? self->shownIndex() : 0;
      });
  if (prevBtn_) conns_.push_back(prevBtn_->triggeredSignal.add([this] { prevPage(); }));
  if (nextBtn_) conns_.push_back(nextBtn_->triggeredSignal.add([this] { nextPage(); }));
  if (yijianBtn_) conns_.push_back(yijianBtn_->triggeredSignal.add([this] { autoLineUp(); }));
  updataInfo();
  auto& tutorial = TutorialEventManager::getInstance();
  tutorial.WaitEventActionCallback("tutorial4", 1);
  tutorial.WaitEventActionCallback("tutorial4", 4);
}

void TeamListPopuoView::bindControls() {
  top_ = ui_.need<TPanel>(panel_, "teamTop_panel");
  content_ = ui_.need<TPanel>(panel_, "teamContent_panel");
  headList_ = ui_.need<TList>(top_, "teamHeadList_list");
  hpTxt_ = ui_.need<TText>(top_, "hp_txt");
  numTxt_ = ui_.need<TText>(top_, "teamNum_txt");
  costTxt_ = ui_.need<TText>(top_, "cost_txt");
  yijianBtn_ = ui_.need<TButton>(top_, "yijianzhenrong_btn");
  prevBtn_ = ui_.need<TButton>(top_, "teamPrevPage_btn");
  nextBtn_ = ui_.need<TButton>(top_, "teamNextPage_btn");
}

void TeamListPopuoView::updataInfo() {
  if (closed_) return;
  entries_ = buildEntries(equipHp_);
  lastPage_ = entries_.empty() ? 0 : lastPageOf(entries_.size());
  std::size_t shown = 0;
  if (index_ > 0) shown = static_cast<std::size_t>(index_ - 1);
  frameIndex_ = 0;
  if (shown < entries_.size()) {
    frameIndex_ = entries_[shown].index;
    if (info_) info_->getTeamData(&entries_[shown]);
  }
  std::vector<nlohmann::json> rows;
  for (const auto& e : entries_) rows.push_back(headRow(e));
  if (headList_ && headList_->listPanel) headList_->listPanel->setData(std::move(rows));
  // A slot beyond the entries leaves the detail blank and the page on the last one.
  setPage(static_cast<int>(shown) / kHeadsPerPage);
  writeHeader();
}

void TeamListPopuoView::writeHeader() {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  if (costTxt_) costTxt_->setText(costText());
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = model.teamList.find(pos); it != model.teamList.end() && it->second)
      it->second->hp = StaticFunctionClass::getCardHpFormula(*it->second);
  if (hpTxt_) hpTxt_->setText(hpText());
  if (numTxt_) numTxt_->setText(teamNumText());
}

std::string TeamListPopuoView::costText() const {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int cost = user ? user->teamCost : 0, total = user ? user->totalCost : 0;
  return "COST:" + std::to_string(cost) + "/" + std::to_string(total);
}

std::string TeamListPopuoView::hpText() const {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  int total = 0;
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = model.teamList.find(pos); it != model.teamList.end() && it->second) total += it->second->hp;
  return "HP:" + std::to_string(total + equipHp_);
}

std::string TeamListPopuoView::teamNumText() const {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  int count = 0;
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = model.teamList.find(pos); it != model.teamList.end() && it->second) ++count;
  return "出战阵容:" + std::to_string(count) + "/" + std::to_string(teamMax());
}

void TeamListPopuoView::setPage(int page) {
  page_ = lastPage_ > 0 ? std::clamp(page, 0, lastPage_) : 0;
  // The resting look tells which way more heads lie; taps are never blocked.
  if (lastPage_ <= 0) {
    prevNormal_ = nextNormal_ = true;
  } else if (page_ == 0) {
    prevNormal_ = true, nextNormal_ = false;
  } else if (page_ == lastPage_) {
    prevNormal_ = false, nextNormal_ = true;
  } else {
    prevNormal_ = nextNormal_ = false;
  }
  if (prevBtn_) prevBtn_->changeBtn(prevNormal_);
  if (nextBtn_) nextBtn_->changeBtn(nextNormal_);
  if (headList_) headList_->moveToIndex(page_ * kHeadsPerPage);
}

int TeamListPopuoView::shownIndex() const { return frameIndex_; }

void TeamListPopuoView::selectSlot(int index) {
  if (closed_ || index <= 0 || index == frameIndex_ || static_cast<std::size_t>(index) > entries_.size()) return;
  const TeamSlotEntry& entry = entries_[static_cast<std::size_t>(index - 1)];
  // The locked head takes the frame only; the detail keeps what it shows.
  frameIndex_ = index;
  if (entry.status > TeamSlotEntry::Locked) {
    if (info_) info_->getTeamData(&entry);
    TutorialEventManager::getInstance().WaitEventActionCallback("tutorial4", 2);
  }
  if (headList_ && headList_->listPanel) headList_->listPanel->refreshRenderers();
}

void TeamListPopuoView::autoLineUp() {
  if (closed_) return;
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  const bool spare = std::any_of(model.cardArray.begin(), model.cardArray.end(),
                                 [](const CardPtr& c) { return c && c->teamIndex <= 0; });
  if (spare) {
    TeamProxy::getInstance().yiJianTeamPlayedServer();
    return;
  }
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = kNoSpareCard;
  GameSignals::promptSignal.dispatch(prompt);
}

std::vector<std::string> TeamListPopuoView::missingControls() const {
  std::vector<std::string> all = ui_.missingControls();
  if (info_) all.insert(all.end(), info_->missingControls().begin(), info_->missingControls().end());
  return all;
}

void TeamListPopuoView::close() {
  if (closeFun_) closeFun_();
}

void TeamListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  if (info_) info_->delEvent();
  removeChildren(0, -1, true);
  panel_.reset();
  headList_.reset();
}

}  // namespace dorvane
