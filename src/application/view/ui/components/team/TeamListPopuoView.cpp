/*
 * Builds the line-up screen from the model and answers its one-key button. build() fetches the
 * controls, places the panels and runs updataInfo(), which remakes the slot entries, selects the
 * starting one and writes the totals. Entries, header texts and the spare-hero check are read
 * straight from CDataModel, so a redraw shows the model's state at that moment. The view changes
 * no line-up itself: autoLineUp() sends a request through TeamProxy or raises a prompt, and
 * close() hands over to the function passed in by the scene.
 */
#include "application/view/ui/components/team/TeamListPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/TeamProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"

namespace dorvane {

TeamListPopuoView::TeamListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : TeamHeadsView(name, std::move(host), args, "teamList", nullptr),
      closeFun_(args.fn<void()>("close")),
      index_(engine::readInt(args.plain(), "index")) {
  setName("TeamListPopuoView");
}

// With no user object the level counts as 1. equipHp is zeroed first, so the early return for no
// open slots leaves 0 rather than the caller's old value.
std::vector<TeamSlotEntry> TeamListPopuoView::buildEntries(int& equipHp) {
  equipHp = 0;
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  const GameConfig& config = GameConfig::getInstance();
  const int level = model.userObject ? model.userObject->level() : 1;
  const int n = config.getCardSlot(level);
  if (n <= 0) return {};
  std::vector<TeamSlotEntry> entries =
      slotEntries(n, model.teamList, [&model](int line) { return model.getTeamLineEquip(line); }, equipHp);
  // One locked entry follows the open ones, numbered on from them: with 4 open slots the list
  // holds entries 1 to 4 and then a locked entry 5, whose openLevel is looked up for slot 5.
  TeamSlotEntry locked;
  locked.index = n + 1;
  locked.status = TeamSlotEntry::Locked;
  locked.openLevel = config.getLevelSlot(n + 1);
  entries.push_back(locked);
  return entries;
}

void TeamListPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("teamList_panel");
  if (panel_) addChild(panel_);
  bindControls();
  if (top_) StaticFunctionClass::adaptive(*top_, 2);
  if (content_) {
    // The panel is centred by its scaled size, so the scale has to be known first. A stage 1000
    // wide with a panel 600 wide at scale 1.5 gives (1000 - 900) / 2 = 50; the unscaled width
    // would give 200 and push the panel to the right.
    const double s = StaticFunctionClass::adaptive(*content_, 3);
    const GameConfig& c = GameConfig::getInstance();
    content_->setPosition(static_cast<float>((c.stageFullWidth - content_->wwidth * s) / 2),
                          static_cast<float>((c.stageFullHeight - content_->hheight * s) / 2));
  }
  showHeads(content_, 1);
  if (yijianBtn_) conns_.push_back(yijianBtn_->triggeredSignal.add([this] { autoLineUp(); }));
  updataInfo();
  auto& tutorial = TutorialEventManager::getInstance();
  tutorial.WaitEventActionCallback("tutorial4", 1);
  tutorial.WaitEventActionCallback("tutorial4", 4);
}

// Each control is looked up in its parent panel, so panel_ must be set before this runs, and top_
// before the controls inside it.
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

// index_ counts from 1 while showEntries() takes a position from 0: slot 3 selects entry 2, and
// both 0 and 1 select the first entry. A closed view is left untouched.
void TeamListPopuoView::updataInfo() {
  if (closed_) return;
  entries_ = buildEntries(equipHp_);
  showEntries(index_ > 0 ? static_cast<std::size_t>(index_ - 1) : 0);
  writeHeader();
}

void TeamListPopuoView::writeHeader() {
  if (costTxt_) costTxt_->setText(costText());
  levelHeroesHp(AppModelList::getInstance().cdataModel().teamList);
  if (hpTxt_) hpTxt_->setText(hpText());
  if (numTxt_) numTxt_->setText(teamNumText());
}

// Without a user object this reads COST:0/0.
std::string TeamListPopuoView::costText() const {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int cost = user ? user->teamCost : 0, total = user ? user->totalCost : 0;
  return "COST:" + std::to_string(cost) + "/" + std::to_string(total);
}

std::string TeamListPopuoView::hpText() const { return hpOf(AppModelList::getInstance().cdataModel().teamList); }

// Positions run from 1 to teamMax(), and a key holding a null card does not count. With cards at 1
// and 3, null at 2 and a maximum of 6, the text ends in 2/6.
std::string TeamListPopuoView::teamNumText() const {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  int count = 0;
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = model.teamList.find(pos); it != model.teamList.end() && it->second) ++count;
  return "出战阵容:" + std::to_string(count) + "/" + std::to_string(teamMax());
}

void TeamListPopuoView::slotShown() { TutorialEventManager::getInstance().WaitEventActionCallback("tutorial4", 2); }

// A hero is spare when its teamIndex is 0 or less; null cards are passed over. One spare hero is
// enough to send the request, and with none the player gets the kNoSpareCard prompt and nothing is
// sent.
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

// Only the scene's function is called here; a view opened without one does nothing.
void TeamListPopuoView::close() {
  if (closeFun_) closeFun_();
}

}  // namespace dorvane
