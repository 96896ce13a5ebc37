#include "application/view/fight/PVE/FightRoundMediator.h"

#include <array>
#include <cstdio>

#include "application/RegisterClass.h"
#include "application/model/SkillProxy.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/skillCommon/FightSkillActionCommon.h"
#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/TextConvert.h"

namespace dorvane {

namespace {

std::string skillClass(const char* rest) {
  // Appended, not added: gcc 12 at -O2 warns falsely on a string plus a literal.
  std::string name = FightRoundMediator::kSkillPackage;
  name += '.';
  name += rest;
  return name;
}

// The formal actions' class names (skill type 0, 8, any other), made at start-up: every action
// looks one up.
const std::array<std::string, 3> kFormalActions = {skillClass("skill0.FightSkillAction0"), skillClass("skill8.FightSkillAction8"),
                                                   skillClass("skillCommon.FightSkillActionCommon")};

}  // namespace

FightRoundMediator::FightRoundMediator(std::weak_ptr<FightSceneView> hub) : hub_(std::move(hub)) {}

FightRoundMediator::~FightRoundMediator() { engine::TweenEngine::getInstance().killDelayedCallsTo(this); }

const std::string& FightRoundMediator::formalActionName(int actionType) {
  return actionType == 0 ? kFormalActions[0] : actionType == 8 ? kFormalActions[1] : kFormalActions[2];
}

std::shared_ptr<FightActionObject> FightRoundMediator::actionOf(const nlohmann::json& entry, const FightSceneView* hub) {
  auto action = std::make_shared<FightActionObject>(entry);
  if (!action->c1.empty()) {
    const std::string first = action->c1.substr(0, action->c1.find(','));
    const long long v = engine::textToInt64(first).value_or(0);
    if (v >= 0) {
      const SkillProxy& skills = SkillProxy::getInstance();
      SkillPtr skill = v > 0 ? skills.getSkill(v) : skills.getDefaultAtkSkill();
      // A skill the table lacks plays as a default attack.
      if (skill) {
        action->skillInfo = skill;
        action->actionType = skill->skillType;
      }
    }
  }
  if (action->c2 > 0) {
    const auto entryOf = hub ? hub->shortIDToRealId(action->c2) : std::nullopt;
    action->playerType = entryOf ? entryOf->type : 0;
  } else {
    action->playerType = action->c2 == 0 ? 0 : -1;
  }
  return action;
}

void FightRoundMediator::start() {
  auto hub = hub_.lock();
  if (!hub || ended_) return;
  if (hub->skillsView) hub->skillsView->delAllSkill();
  round_ = hub->fightRound;
  roundMerge_ = round_ ? round_->mergedRounds : 0;
  index_ = 0;
  runFrom(0);
}

void FightRoundMediator::getAction(int index) { runFrom(index); }

const nlohmann::json& FightRoundMediator::actions() const {
  static const nlohmann::json none = nlohmann::json::array();
  if (!round_ || round_->mergedRounds != roundMerge_ || !round_->a2.is_array()) return none;
  return round_->a2;
}

// Actions that end at once (nothing to show) are run in a loop, not by recursion,
// so a long round cannot grow the stack.
void FightRoundMediator::runFrom(int index) {
  // The scene may drop this player from inside the loop (the next phase builds a new one).
  auto keep = shared_from_this();
  index_ = index;
  if (running_) {
    pending_ = true;
    return;
  }
  running_ = true;
  do {
    pending_ = false;
    if (ended_) break;
    if (index_ >= static_cast<int>(actions().size())) {
      returnHandToPile();
      break;
    }
    play(index_);
  } while (pending_);
  running_ = false;
}

std::function<void()> FightRoundMediator::continuation(int index) {
  std::weak_ptr<FightRoundMediator> weak = shared_from_this();
  return [weak, index] {
    auto self = weak.lock();
    // Only the awaited action's first end moves the round on.
    if (!self || self->ended_ || self->awaited_ != index) return;
    self->nextAction();
  };
}

void FightRoundMediator::armWatchdog(int index) {
  auto& tweens = engine::TweenEngine::getInstance();
  tweens.killDelayedCallsTo(this);
  std::weak_ptr<FightRoundMediator> weak = shared_from_this();
  tweens.delayedCall(
      kWatchdog,
      [weak, index] {
        auto self = weak.lock();
        if (!self || self->ended_ || self->awaited_ != index) return;
        std::fprintf(stderr, "[battle] action %d of the round never ended; the round goes on without it\n", index);
        self->nextAction();
      },
      this);
}

void FightRoundMediator::play(int index) {
  auto hub = hub_.lock();
  if (!hub) return;
  const nlohmann::json& entry = actions()[static_cast<std::size_t>(index)];
  awaited_ = index;
  armWatchdog(index);
  if (!entry.is_object() || entry.empty()) {
    nextAction();
    return;
  }
  auto action = actionOf(entry, hub.get());
  if (!action->c1.empty() && engine::textToInt64(action->c1.substr(0, action->c1.find(','))).value_or(0) < 0) {
    // The opposing player's cards come in; no skill, no side, no banner.
    previousReveal_ = std::move(reveal_);
    reveal_ = std::make_shared<FightEnemyReadyMediator>(hub_, action, continuation(index));
    reveal_->startReady();
    return;
  }
  if (hub->fightRound && hub->fightRound->enemyList.size() > 1 && hub->enemyInfo_panel)
    hub->enemyInfo_panel->setVisible(false);
  if (action->actionType == 0 || !hub->fightSkillName) {
    playFormal(index, action);
    return;
  }
  // A skill's name is announced first; the banner plays the action when it has gone.
  std::weak_ptr<FightRoundMediator> weak = shared_from_this();
  hub->fightSkillName->showEffect(
      action,
      [weak, index](const std::shared_ptr<FightActionObject>& shown) {
        auto self = weak.lock();
        if (!self || self->ended_ || self->awaited_ != index || !shown) return;
        self->playFormal(index, shown);
      },
      action);
}

void FightRoundMediator::playFormal(int index, const std::shared_ptr<FightActionObject>& action) {
  // The action that just ended may still be on the stack: it lives one action longer.
  previous_ = std::move(current_);
  const int type = action->actionType;
  if (type == 0 || type == 8)
    current_ = RegisterClass::getInstance().buildSkillAction(formalActionName(type), hub_, action, continuation(index));
  else
    current_ = std::make_shared<FightSkillActionCommon>(hub_, action, continuation(index));
  if (!current_) {
    nextAction();
    return;
  }
  current_->startAction();
}

void FightRoundMediator::nextAction() {
  if (ended_ || returning_) return;
  awaited_ = -1;
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  runFrom(index_ + 1);
}

void FightRoundMediator::returnHandToPile() {
  auto hub = hub_.lock();
  if (!hub || returning_) return;
  returning_ = true;
  std::vector<FightHandCardPtr> gathered;
  for (const auto& box : hub->headCardBoxArr)
    if (box && !box->isPlayed && box->cardInfo && box->handCardView && box->grayCardView) gathered.push_back(box);
  if (gathered.empty()) {
    endAction();
    return;
  }
  std::weak_ptr<FightRoundMediator> weak = shared_from_this();
  std::function<void()> done = [weak] {
    if (auto self = weak.lock()) self->endAction();
  };
  // The flights are tweens; the watchdog also covers a last card that never lands.
  engine::TweenEngine::getInstance().delayedCall(kWatchdog, done, this);
  const int n = static_cast<int>(gathered.size());
  for (int k = 0; k < n; ++k) gathered[static_cast<std::size_t>(k)]->handCardReturnCardPile(k, n, k == n - 1 ? done : std::function<void()>());
}

void FightRoundMediator::endAction() {
  if (ended_) return;
  auto keep = shared_from_this();
  ended_ = true;
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  if (auto hub = hub_.lock()) {
    hub->playedMCArr.clear();
    hub->judgeFightEnd();
  }
}

void FightRoundMediator::delEvent() {
  ended_ = true;
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  current_.reset();
  reveal_.reset();
}

}  // namespace dorvane
