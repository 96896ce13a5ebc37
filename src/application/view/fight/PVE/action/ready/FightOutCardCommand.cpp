/*
 * Moves cards between the hand boxes and the row on the table. outCardFun and returnCardFun change
 * the scene's playedMCArr, the played flags and the skill list, then call layOut, which slides the
 * cards on the table to their places, while arrived counts them in. Each layout takes a new
 * generation number, so landings that belong to an earlier one are ignored. A turn finishes
 * through endOutCardCommand or cancel, and whichever comes first shuts out the other.
 */
#include "application/view/fight/PVE/action/ready/FightOutCardCommand.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

FightOutCardCommand::FightOutCardCommand(std::weak_ptr<FightSceneView> scene, std::function<void()> endAction)
    : hub_(std::move(scene)), endAction_(std::move(endAction)) {
  if (auto hub = hub_.lock()) fightRound_ = hub->fightRound;
}

FightOutCardCommand::~FightOutCardCommand() = default;

std::shared_ptr<FightHandCardContainer> FightOutCardCommand::boxOfFace(const std::shared_ptr<CardImgView>& face) const {
  auto hub = hub_.lock();
  if (!hub || !face) return nullptr;
  for (const auto& box : hub->headCardBoxArr)
    if (box && box->handCardView == face) return box;
  return nullptr;
}

// A card that cannot be played (full table, no box for the id, already played) changes nothing,
// but the table is laid out again all the same. That way atOutFun still gets its turn and an
// automatic turn moves on to its next card.
void FightOutCardCommand::outCardFun(int shortId, std::function<void()> atOutFun) {
  auto hub = hub_.lock();
  if (!hub || ended_) return;
  if (shortId > 0 && static_cast<int>(hub->playedMCArr.size()) < hub->openFightCardNum) {
    if (auto box = hub->getCardBoxItem(shortId); box && box->handCardView && !box->isPlayed) {
      box->handCardView->isPlayed = true;
      box->isPlayed = true;
      box->showPlayedMC();
      hub->playedMCArr.push_back(box->handCardView);
      updataSkill(shortId, 1);
    }
  }
  layOut(std::move(atOutFun));
}

void FightOutCardCommand::returnCardFun(int shortId) {
  auto hub = hub_.lock();
  if (!hub || ended_) return;
  if (shortId > 0 && !hub->playedMCArr.empty()) {
    auto& table = hub->playedMCArr;
    auto it = std::find_if(table.begin(), table.end(), [shortId](const engine::DisplayObjectPtr& shown) {
      auto face = std::dynamic_pointer_cast<CardImgView>(shown);
      return face && face->cardInfo && face->cardInfo->fCardIndex == shortId;
    });
    if (it != table.end()) {
      // The face is copied out before the erase, which invalidates the iterator.
      auto face = std::dynamic_pointer_cast<CardImgView>(*it);
      table.erase(it);
      face->isPlayed = false;
      // The face may still be sliding to its place in the row; that tween would go on moving it
      // while its box takes it back.
      engine::TweenEngine::getInstance().killTweensOf(face.get());
      if (auto box = boxOfFace(face)) {
        box->isPlayed = false;
        box->returnHandCard();
      }
      updataSkill(shortId, 2);
    }
  }
  layOut(nullptr);
}

// With "101,1;205,5" and level 3 the result is {101}, since 205 needs level 5. Pieces without a
// comma are skipped, and so are ids that do not read as a positive number, because atoi turns
// plain text into 0.
std::vector<int> FightOutCardCommand::skillsAtLevel(const std::string& cardSkills, int level) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start < cardSkills.size()) {
    std::size_t end = cardSkills.find(';', start);
    if (end == std::string::npos) end = cardSkills.size();
    const std::string pair = cardSkills.substr(start, end - start);
    start = end + 1;
    const std::size_t comma = pair.find(',');
    if (comma == std::string::npos) continue;
    const int id = std::atoi(pair.substr(0, comma).c_str());
    if (id > 0 && std::atoi(pair.substr(comma + 1).c_str()) <= level) out.push_back(id);
  }
  return out;
}

// Only entries of type 1 touch the skill list. Removal needs just the short id, so it returns
// before the card is looked up.
void FightOutCardCommand::updataSkill(int shortId, int type) {
  auto hub = hub_.lock();
  if (!hub) return;
  const auto entry = hub->shortIDToRealId(shortId);
  if (!entry || entry->type != 1) return;
  if (!hub->skillsView) return;
  if (type == 2) {
    hub->skillsView->delSkillFun(shortId);
    return;
  }
  std::vector<long long> skills;
  // A card missing from the player's own cards brings no skills.
  if (auto card = AppModelList::getInstance().cdataModel().getCard(entry->realId))
    for (int id : skillsAtLevel(card->cardSkills, card->level)) skills.push_back(id);
  hub->skillsView->addSkillFun(skills, shortId);
}

// Exactly one of the two buttons fits the state of the table, so they are switched together. In
// automatic play both stay as they are.
void FightOutCardCommand::showTurnButtons(bool cardsOnTable) {
  auto hub = hub_.lock();
  if (!hub || !fightRound_ || fightRound_->isAuto) return;
  if (hub->atthebell_btn) hub->atthebell_btn->setVisible(!cardsOnTable);
  if (hub->startFight_btn) hub->startFight_btn->setVisible(cardsOnTable);
}

void FightOutCardCommand::layOut(std::function<void()> atOutFun) {
  auto hub = hub_.lock();
  if (!hub) return;
  const int n = static_cast<int>(hub->playedMCArr.size());
  // Raised for an empty table too, so that cards still sliding from the previous layout no longer
  // count.
  const int generation = ++generation_;
  if (n == 0) {
    laying_ = arrived_ = 0;
    reported_ = true;
    showTurnButtons(false);
    // Nothing can be laid out, so no arrival would ever finish an automatic turn's step.
    if (atOutFun && fightRound_ && fightRound_->isAuto) atOutFun();
    return;
  }
  laying_ = n;
  arrived_ = 0;
  reported_ = false;
  // Two cards start at 244 and have their centres at 244 and 394. Three or more start at 170, so a
  // fourth would be centred at 620.
  const float start = firstXArr[std::min(n, 3) - 1];
  std::weak_ptr<FightOutCardCommand> weak = shared_from_this();
  for (int i = 0; i < n; ++i) {
    const auto& face = hub->playedMCArr[static_cast<std::size_t>(i)];
    if (!face) continue;
    // Onto the scene itself, on top of everything, keeping where it shows.
    if (face->parent() != hub.get()) {
      // Worked out before addChild, because x and y are relative to the parent and the card would
      // jump when that changes.
      const engine::Point at = hub->globalToLocal(face->parent() ? face->parent()->localToGlobal({face->x(), face->y()})
                                                                   : engine::Point{face->x(), face->y()});
      hub->addChild(face);
      face->setPosition(at.x, at.y);
    } else {
      hub->setChildIndex(face.get(), hub->numChildren() - 1);
    }
    engine::TweenOptions options;
    options.onComplete = [weak, generation, atOutFun] {
      if (auto self = weak.lock()) self->arrived(generation, atOutFun);
    };
    // The row's points are the cards' centres: cornered there, one card lay over the turn buttons.
    const float halfW = face->width() / 2, halfH = face->height() / 2;
    engine::TweenEngine::getInstance().to(face.get(), kMove,
                                          tw::values(tw::to(tw::x(face), start + kStep * static_cast<float>(i) - halfW),
                                           tw::to(tw::y(face), kRowY - halfH), tw::to(tw::alpha(face), 1)),
                                          options);
  }
  showTurnButtons(true);
}

// With three cards on the table the first two landings only count up and the third reports the
// layout. A layout reports once, and not at all when a newer one has replaced it or the turn has
// ended.
void FightOutCardCommand::arrived(int generation, const std::function<void()>& atOutFun) {
  if (generation != generation_ || reported_ || ended_) return;
  if (++arrived_ < laying_) return;
  // Set before the callback, which may play the next card and so start a new layout that resets
  // this flag. Set afterwards, it would mark that new layout as reported and its landings would be
  // dropped.
  reported_ = true;
  if (fightRound_ && fightRound_->isAuto && atOutFun) atOutFun();
  // Highest node first: one finished layout moves the battle tutorial on by one step at most.
  auto& tutorial = TutorialEventManager::getInstance();
  for (int node : {7, 6, 5}) tutorial.WaitEventActionCallback("tutorial2", node);
}

// The order matters: ended_ goes up first so that nothing called from here can end the turn again,
// the automatic flag is stored before the callback so that the callback finds it in the round, and
// listeners are dropped before control leaves the command.
void FightOutCardCommand::endOutCardCommand(bool isAT) {
  if (ended_) return;
  ended_ = true;
  if (fightRound_) fightRound_->isAuto = isAT;
  delEvent();
  // The member is emptied before the call, so the command no longer holds on to whatever the
  // callback captured.
  if (auto end = std::exchange(endAction_, nullptr)) end();
}

// Unlike endOutCardCommand this drops the callback without running it and leaves the round's
// isAuto alone.
void FightOutCardCommand::cancel() {
  if (ended_) return;
  ended_ = true;
  endAction_ = nullptr;
  delEvent();
}

}  // namespace dorvane
