/*
 * Offers heroes for one line-up slot and sends the player's choice to the server. offeredCards
 * decides which heroes appear and in what order, and rowFactory gives each row the slot number. A
 * row's tap comes back through the static putIn or takeOut, which need no open view. These methods
 * only send requests through TeamProxy and don't touch the line-up themselves, while showOwn
 * redraws the cost figures from the player record.
 */
#include "application/view/ui/components/team/TeamCardListPopuoView.h"

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/TeamProxy.h"
#include "application/view/ui/components/team/TeamCardListItemClass.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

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

TeamCardListPopuoView::TeamCardListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                             const Payload& args)
    : TeamChooserView(name, std::move(host), args, "cardList", "cardList_panel", "tCardList_list") {
  setName("TeamCardListPopuoView");
}

// Sorts the model's own cardArray as a side effect, so positions in that list don't survive a
// call; offeredIds triggers it too.
CDataModel::CardList TeamCardListPopuoView::offeredCards(int slot) {
  CDataModel& model = AppModelList::getInstance().cdataModel();
  // The model's own list is ordered, as the other card lists expect to find it.
  std::stable_sort(model.cardArray.begin(), model.cardArray.end(), [](const CardPtr& a, const CardPtr& b) {
    // Null entries go to the end. Two nulls compare as equal, which the sort needs for a valid
    // order.
    if (!a || !b) return static_cast<bool>(a);
    // Each later key counts only when the earlier ones tie, and the higher value comes first: at
    // equal upgradeCaps, level 30 precedes level 20 whatever they cost.
    if (a->upgradeCaps != b->upgradeCaps) return a->upgradeCaps > b->upgradeCaps;
    if (a->level != b->level) return a->level > b->level;
    if (a->cardCost != b->cardCost) return a->cardCost > b->cardCost;
    return a->cardRank > b->cardRank;
  });
  CDataModel::CardList offered;
  for (const auto& c : model.cardArray)
    if (c && c->teamIndex <= 0 && c->cardType == 0) offered.push_back(c);
  // The filter above drops heroes with a teamIndex, the slot's own included, so that one is put
  // back at the front, provided cardArray still holds it.
  if (slot > 0) {
    auto it = model.teamList.find(slot);
    if (it != model.teamList.end() && it->second &&
        std::find(model.cardArray.begin(), model.cardArray.end(), it->second) != model.cardArray.end())
      offered.insert(offered.begin(), it->second);
  }
  return offered;
}

std::string TeamCardListPopuoView::putInRefusal(const CardObject& card, int slot) {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  const auto& user = model.userObject;
  const int teamCost = user ? user->teamCost : 0, totalCost = user ? user->totalCost : 0;
  int inSlot = 0;
  // The hero being replaced frees its cost; an empty slot frees 0.
  if (auto it = model.teamList.find(slot); it != model.teamList.end() && it->second) inSlot = it->second->cardCost;
  // With a limit of 20, a line-up cost of 18 and a hero of 5 in the slot, 20 - (18 - 5) leaves 7:
  // a hero of 7 fits and one of 8 is refused.
  if (card.cardCost > totalCost - (teamCost - inSlot)) return kOverCost;
  // The same cardId is refused wherever it stands, the slot being filled included. The cost is
  // checked first, so its message wins when both rules fail.
  for (const auto& [pos, c] : model.teamList)
    if (c && c->cardId == card.cardId) return kSameCard;
  return "";
}

void TeamCardListPopuoView::putIn(const CardPtr& card, int slot) {
  if (!card || slot <= 0) return;
  if (const std::string refusal = putInRefusal(*card, slot); !refusal.empty()) {
    showPrompt(refusal);
    return;
  }
  TeamProxy::getInstance().teamPlayedServer(Payload().with("userCardId", card->id).with("pos", slot));
}

void TeamCardListPopuoView::takeOut(const CardPtr& card) {
  if (!card) return;
  // pos names the slot to empty, and userCardId goes out as 0.
  TeamProxy::getInstance().teamRemoveCardServer(Payload().with("userCardId", 0).with("pos", card->teamIndex));
}

engine::List::RendererFactory TeamCardListPopuoView::rowFactory(pugi::xml_node row) const {
  // The slot is copied so that the factory doesn't capture the view and can't be left with a
  // dangling pointer to it.
  const int slot = index_;
  return [row, slot] { return std::make_shared<TeamCardListItemClass>(row, slot); };
}

std::vector<double> TeamCardListPopuoView::offeredIds() const {
  std::vector<double> ids;
  for (const auto& c : offeredCards(index_)) ids.push_back(c->id);
  return ids;
}

void TeamCardListPopuoView::bindOwn() {
  costNum_ = ui_.need<TPanel>(panel_, "bsCostNum_panel");
  costMax_ = ui_.need<TPanel>(panel_, "bsCostMax_panel");
}

void TeamCardListPopuoView::builtOwn() { TutorialEventManager::getInstance().WaitEventActionCallback("tutorial4", 3); }

void TeamCardListPopuoView::showOwn() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  auto& numbers = NumberWordMediator::getInstance();
  if (costNum_) {
    // The old digits go first, or the new figure would be drawn over them.
    costNum_->removeChildren(0, -1, true);
    auto n = numbers.getNumberSprite(user ? user->teamCost : 0, "numberW", kDigitPitch);
    n->setName("number");
    // Aligns the figure to the right edge: 12 in a panel 100 wide starts at 100 - 2 * 18 = 64. The
    // limit below keeps x at 0 and so starts at the left edge.
    n->setX(costNum_->wwidth - static_cast<float>(std::to_string(user ? user->teamCost : 0).size()) * kDigitPitch);
    costNum_->addChild(n);
  }
  if (costMax_) {
    costMax_->removeChildren(0, -1, true);
    auto n = numbers.getNumberSprite(user ? user->totalCost : 0, "numberW", kDigitPitch);
    n->setName("number");
    costMax_->addChild(n);
  }
}

void TeamCardListPopuoView::clearPanel() {
  if (costNum_) costNum_->removeChildren(0, -1, true);
  if (costMax_) costMax_->removeChildren(0, -1, true);
}

}  // namespace dorvane
