/*
 * Turns the player's taps into one turn: start() hooks up the hand boxes, the opponents' slots and
 * the shared button signal, and the handlers change the table or the picked opponent until a
 * button sends the turn through FightProxy. Each request carries a callback that ends the turn
 * through the base class, so sending alone does not end it. The listeners and that callback hold
 * the command weakly, and delEvent drops the listeners and the tint.
 */
#include "application/view/fight/PVE/action/ready/MTFightOutCardCommand.h"

#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/FightProxy.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/TouchEvent.h"

namespace dorvane {

namespace {

// Keeps red, green and opacity; no blue. One filter for every chosen card.
std::shared_ptr<engine::ColorMatrixFilter> selectionTint() {
  // Four rows of five, one row per output channel; the third is all zeros, so a pixel of red 200,
  // green 150, blue 100 shows as 200, 150, 0.
  return engine::ColorMatrixFilter::shared(
      std::array<float, 20>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
}

}  // namespace

void MTFightOutCardCommand::prepareSelectionTint(const engine::DisplayObject& slot) {
  GrayScaleFilter::prepare(slot, selectionTint());
}

MTFightOutCardCommand::MTFightOutCardCommand(std::weak_ptr<FightSceneView> scene, std::function<void()> endAction)
    : FightOutCardCommand(std::move(scene), std::move(endAction)) {}

MTFightOutCardCommand::~MTFightOutCardCommand() {
  for (auto& c : listening_) c.disconnect();
}

// Meant to run once per command: each call adds another set of listeners. It needs a shared_ptr
// owner already in place, since it calls shared_from_this().
void MTFightOutCardCommand::start() {
  auto hub = hub_.lock();
  if (!hub) return;
  hub->prepareTurnButtons();
  std::weak_ptr<MTFightOutCardCommand> weak = std::static_pointer_cast<MTFightOutCardCommand>(shared_from_this());
  for (const auto& box : hub->headCardBoxArr) {
    if (!box) continue;
    listening_.push_back(box->addEventListener(FightHandCardContainer::OUT_HAND_CARD, [weak](engine::Event& e) {
      auto self = weak.lock();
      auto hub = self ? self->hub_.lock() : nullptr;
      const auto* tap = e.dataAs<FightHandCardContainer::CardTap>();
      if (!hub || !tap || self->ended()) return;
      // A full table opens the card's detail instead.
      if (static_cast<int>(hub->playedMCArr.size()) >= hub->openFightCardNum) {
        // With openFightCardNum at 3 and three cards in playedMCArr, a tap on a fourth lands here
        // and leaves the table as it is.
        if (tap->oFun) tap->oFun();
        return;
      }
      self->outCardFun(tap->index);
    }));
    listening_.push_back(box->addEventListener(FightHandCardContainer::RETURN_HAND_CARD, [weak](engine::Event& e) {
      auto self = weak.lock();
      const auto* tap = e.dataAs<FightHandCardContainer::CardTap>();
      if (self && tap && !self->ended()) self->returnCardFun(tap->index);
    }));
  }
  if (fightRound_) {
    for (const auto& enemy : fightRound_->enemyList) {
      if (!enemy || !enemy->imgContainer) continue;
      prepareSelectionTint(*enemy->imgContainer);
      // Held weakly, so the slot's own listener does not keep the slot alive.
      std::weak_ptr<engine::DisplayObject> slot = enemy->imgContainer;
      const int shortId = enemy->shortId;
      listening_.push_back(enemy->imgContainer->addEventListener(
          engine::TouchEvent::TOUCH, [weak, slot, shortId](engine::Event& e) {
            auto* touch = dynamic_cast<engine::TouchEvent*>(&e);
            auto self = weak.lock();
            auto target = slot.lock();
            if (!touch || !self || !target) return;
            // Only a finger lifted from this slot picks; the began and moved phases pass through
            // here without effect.
            if (touch->getTouch(target.get(), engine::TouchPhase::Ended)) self->chooseOpponent(shortId);
          }));
    }
  }
  listening_.push_back(GameSignals::fightPVESignal.add([weak](const Payload& p) {
    if (auto self = weak.lock()) self->onButton(p.name());
  }));
}

// Clears the tint from every slot before tinting the match, so a new pick replaces the old one.
// The id kept in chooseEnemy goes out only with sendStartFight.
void MTFightOutCardCommand::chooseOpponent(int shortId) {
  auto hub = hub_.lock();
  if (!hub || !fightRound_ || ended()) return;
  EnemyPtr chosen;
  for (const auto& enemy : fightRound_->enemyList) {
    if (!enemy || !enemy->imgContainer) continue;
    enemy->imgContainer->setFilter(nullptr);
    if (enemy->shortId == shortId) chosen = enemy;
  }
  if (!chosen) return;
  chosen->imgContainer->setFilter(selectionTint());
  if (hub->enemyInfo_panel) hub->enemyInfo_panel->setVisible(true);
  if (hub->enemyInfoView) hub->enemyInfoView->getFightData(chosen);
  chooseEnemy = shortId;
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial2", 8);
}

void MTFightOutCardCommand::onButton(const std::string& name) {
  if (ended()) return;
  // The signal carries button names as plain text; a name other than these three is ignored.
  if (name == "pve_btn_start_fight") sendStartFight();
  else if (name == "pve_btn_end_round") sendEndRound();
  else if (name == "pve_btn_auto_fight") sendAutoFight();
}

// The reply may come after the command is gone, in which case the callback does nothing.
std::function<void(bool)> MTFightOutCardCommand::getFun() {
  std::weak_ptr<FightOutCardCommand> weak = shared_from_this();
  return [weak](bool isAuto) {
    if (auto self = weak.lock()) self->endOutCardCommand(isAuto);
  };
}

void MTFightOutCardCommand::sendStartFight() {
  auto hub = hub_.lock();
  // An empty table sends nothing, and the turn stays open.
  if (!hub || hub->playedMCArr.empty()) return;
  FightProxy::TurnData turn;
  for (const auto& shown : hub->playedMCArr) {
    auto face = std::dynamic_pointer_cast<CardImgView>(shown);
    // Only faces with a positive fCardIndex are sent, in table order.
    if (face && face->cardInfo && face->cardInfo->fCardIndex > 0) turn.biaoshiId.push_back(face->cardInfo->fCardIndex);
  }
  TutorialEventManager::getInstance().HideTutorialUi();
  turn.monsterId = chooseEnemy;
  turn.getFun = getFun();
  FightProxy::getInstance().MTGoRoundFun(turn);
}

// Sends neither cards nor the picked opponent, only the callback.
void MTFightOutCardCommand::sendEndRound() {
  FightProxy::TurnData turn;
  turn.getFun = getFun();
  FightProxy::getInstance().endRoundFun(turn);
}

void MTFightOutCardCommand::sendAutoFight() {
  auto hub = hub_.lock();
  if (!hub) return;
  // Every card goes back to its box before the server plays the rest.
  std::vector<int> onTable;
  for (const auto& shown : hub->playedMCArr) {
    auto face = std::dynamic_pointer_cast<CardImgView>(shown);
    if (face && face->cardInfo) onTable.push_back(face->cardInfo->fCardIndex);
  }
  // The ids were copied out first, so taking cards back cannot disturb a walk over playedMCArr.
  for (int id : onTable) returnCardFun(id);
  hub->playedMCArr.clear();
  TutorialEventManager::getInstance().HideTutorialUi();
  FightProxy::TurnData turn;
  turn.getFun = getFun();
  FightProxy::getInstance().ATGoRoundtFun(turn);
}

// The slots belong to the round's enemy list, not to this command, so a tint left on them would
// outlast the turn.
void MTFightOutCardCommand::delEvent() {
  for (auto& c : listening_) c.disconnect();
  listening_.clear();
  if (!fightRound_) return;
  for (const auto& enemy : fightRound_->enemyList)
    if (enemy && enemy->imgContainer) enemy->imgContainer->setFilter(nullptr);
}

}  // namespace dorvane
