/*
 * Lists rivals for a free duel and starts a fight with the chosen one. build() connects the
 * refresh signal, creates the controls and asks the proxy for rivals; each refresh copies them
 * into rivals_, which chooseRival() indexes to set currentRival_. startPVPFight() works from that
 * choice alone.
 */
#include "application/view/ui/components/athletics/AFreedoLearnListPopuoView.h"

#include "application/model/FightProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"
#include "application/vo/object/FightTypeObject.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 150;
// The side buttons below the list, in design points.
constexpr float kButtonsY = 825;

}  // namespace

AFreedoLearnListPopuoView::AFreedoLearnListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                     const Payload& args)
    : AthleticsListPopuoView(name, std::move(host), args, "AFreedoLearnListPopuoView", "athleticsFreeFight") {}

void AFreedoLearnListPopuoView::build() {
  refreshOn("updata_free_fight_list", [this] { updataInfo(); });
  listPanel_ = ui_.needPart<TPanel>("freedoLlearnView_panel");
  fighting_ = ui_.needPart<TButton>("fighting_btn");
  refurbish_ = ui_.needPart<TButton>("refurbish_btn");
  coolPanel_ = ui_.needPart<TPanel>("rPKCoolingtime_panel");
  // Order matters: the buttons are added after the panels, so they are drawn over them where they
  // overlap. Missing controls are skipped.
  for (const auto& part : std::vector<engine::DisplayObjectPtr>{listPanel_, coolPanel_, fighting_, refurbish_})
    if (part) addChild(part);
  // Placed once they are on the stage, where the layout's own place has been taken.
  if (fighting_) fighting_->setPosition(20, kButtonsY);
  if (refurbish_) refurbish_->setPosition(170, kButtonsY);
  if (fighting_) conns_.push_back(fighting_->triggeredSignal.add([this] { startPVPFight(); }));
  if (refurbish_) conns_.push_back(refurbish_->triggeredSignal.add([this] { refresh(); }));
  buildList(
      listPanel_, "rankFightAll_list", kRowPitch,
      [](pugi::xml_node row) { return std::make_shared<APVPRivalListItemView>(row); },
      [this](int index) { chooseRival(index); });
  FreePKProxy::getInstance().updataFreePKArr();
}

void AFreedoLearnListPopuoView::updataInfo() {
  if (closed_) return;
  const auto& rivals = FreePKProxy::getInstance().freePKArr;
  if (!rivals || !list_ || !list_->listPanel) return;
  // Keeps a copy, so a tapped row is matched to the rivals shown even if the proxy's list has
  // since changed.
  rivals_ = *rivals;
  std::vector<nlohmann::json> rows;
  // A null rival still takes up a row. Leaving it out would shift the later rows, and their
  // indexes would pick the wrong entry in rivals_.
  for (const auto& r : rivals_) rows.push_back(r ? APVPRivalListItemView::rivalRow(*r) : nlohmann::json());
  // A choice made in the former list does not carry over, so a duel needs a new selection after
  // each refresh.
  currentRival_.reset();
  showRows(std::move(rows));
}

void AFreedoLearnListPopuoView::chooseRival(int index) {
  if (closed_ || rivals_.empty()) return;
  // An index out of range, such as -1 for no selection, clears the choice; with five rivals 0 to 4
  // are valid.
  currentRival_ = index >= 0 && index < static_cast<int>(rivals_.size()) ? rivals_[index] : nullptr;
}

void AFreedoLearnListPopuoView::refresh() {
  if (!closed_) FreePKProxy::getInstance().updataFreePKArr();
}

void AFreedoLearnListPopuoView::startPVPFight() {
  if (closed_) return;
  // Also covers a chosen row whose rival is null: the player gets the prompt and no fight is
  // started.
  if (!currentRival_) {
    StaticFunctionClass::promptMsg(kNoRival, 1, "ok");
    return;
  }
  FightTypeObject fight;
  fight.name = "自由切磋";
  fight.type = 2;
  fight.startType = 1;
  fight.data = Payload().with("rivalId", currentRival_->uId);
  keepUntilNextFrame();
  FightProxy::getInstance().startOneFight(fight);
}

}  // namespace dorvane
