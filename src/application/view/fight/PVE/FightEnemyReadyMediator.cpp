/*
 * Plays one reveal as a chain of tweens: startReady turns the id text into cardIdArr, picks the
 * row's left edge and moves the counter, then bringIn shows one card and is called again with the
 * next index when its slide completes. A list with nothing left to show leads to
 * endOutCardCommand, which passes control back through endCallAction once. The tween callbacks
 * hold only weak pointers, so the chain goes on only while an owner keeps this object alive.
 */
#include "application/view/fight/PVE/FightEnemyReadyMediator.h"

#include <sstream>
#include <utility>

#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/TextConvert.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

// A piece that does not convert becomes 0 and still counts: "12,x,15" gives {12, 0, 15}. Dropping
// it would shift the later cards and change the row start chosen from the count.
std::vector<int> shortIds(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) out.push_back(static_cast<int>(engine::textToInt64(piece).value_or(0)));
  return out;
}

// A revealed card the scene can show: an opposing card's record with its card.
CardPtr revealedCard(const FightSceneView& scene, int shortId) {
  const auto entry = scene.shortIDToRealId(shortId);
  if (!entry || entry->type != 3) return nullptr;
  return scene.getPVPEnemyCardItemInfo(static_cast<long long>(entry->realId));
}

}  // namespace

FightEnemyReadyMediator::FightEnemyReadyMediator(std::weak_ptr<FightSceneView> scene,
                                                 std::shared_ptr<FightActionObject> action,
                                                 std::function<void()> endAction)
    : readyInfo(std::move(action)), endCallAction(std::move(endAction)), scene_(std::move(scene)) {
  if (auto hub = scene_.lock()) fightData = hub->fightRound;
}

void FightEnemyReadyMediator::startReady() {
  auto hub = scene_.lock();
  // Ending here, instead of just returning, still runs the continuation, so the round does not
  // wait for a reveal that cannot start.
  if (!hub || !readyInfo || readyInfo->c5.empty() || !hub->enemyInfoView) {
    endOutCardCommand();
    return;
  }
  cardIdArr = shortIds(readyInfo->c5);
  FightEnemyInfoView& info = *hub->enemyInfoView;
  bool anyKnown = false;
  for (int sid : cardIdArr) anyKnown = anyKnown || revealedCard(*hub, sid);
  // More cards than the row has places, or none that can be shown: nothing to reveal.
  if (cardIdArr.size() > info.firstXArr.size() || !anyKnown) {
    endOutCardCommand();
    return;
  }
  // Entry n - 1 holds the start for n ids, so three ids read index 2. The count includes cards
  // that will be passed over; it cannot be zero here, since at least one card was found showable.
  firstX = info.firstXArr[cardIdArr.size() - 1];
  std::weak_ptr<FightEnemyReadyMediator> weak = shared_from_this();
  auto next = [weak] {
    auto self = weak.lock();
    auto scene = self ? self->scene_.lock() : nullptr;
    // The reveal may have ended, or the scene gone, while the counter was moving.
    if (!scene || self->isEnd_) return;
    if (scene->skillsView) scene->skillsView->showSkillPanel();
    scene->updataEnemyCardNum(self->readyInfo->e5, 1);
    self->bringIn(0);
  };
  if (!info.enemyCardNum_panel) {
    next();
    return;
  }
  engine::TweenOptions options;
  options.onComplete = next;
  engine::TweenEngine::getInstance().to(info.enemyCardNum_panel.get(), kCounterDrop,
                                        tw::values(tw::to(tw::y(info.enemyCardNum_panel), info.cardNumPointY[1])), options);
}

void FightEnemyReadyMediator::bringIn(int k) {
  auto hub = scene_.lock();
  if (!hub || isEnd_) return;
  // Cards the scene cannot show are passed over.
  while (k < static_cast<int>(cardIdArr.size()) && !revealedCard(*hub, cardIdArr[static_cast<std::size_t>(k)])) ++k;
  cardIndex = k;
  if (k >= static_cast<int>(cardIdArr.size())) {
    endOutCardCommand();
    return;
  }
  const int sid = cardIdArr[static_cast<std::size_t>(k)];
  FightEnemyInfoView& info = *hub->enemyInfoView;
  auto box = std::make_shared<FightEnemyCardContainer>(hub, revealedCard(*hub, sid));
  if (info.enemyInfo_panel) info.enemyInfo_panel->addChild(box);
  info.PvpPlayedMCArr.push_back(box);
  // The place follows the index in the id list, not the number of cards shown, so a passed-over
  // card leaves a gap: indexes 0 and 2 land at firstX and firstX + 156.
  const float x = firstX + kRowStep * static_cast<float>(k);
  box->setPosition(kSlideFromX, kRowY);
  updataSkill(sid);
  std::weak_ptr<FightEnemyReadyMediator> weak = shared_from_this();
  engine::TweenOptions options;
  // The next card starts only when this slide is done, so three shown cards take about 0.9 s.
  options.onComplete = [weak, k] {
    if (auto self = weak.lock()) self->bringIn(k + 1);
  };
  engine::TweenEngine::getInstance().to(box.get(), kSlideIn, tw::values(tw::to(tw::x(box), x)), std::move(options));
}

void FightEnemyReadyMediator::updataSkill(int shortId, int type) {
  auto hub = scene_.lock();
  if (!hub || !hub->skillsView) return;
  if (type == 2) {
    hub->skillsView->delSkillFun(shortId);
    return;
  }
  CardPtr card = revealedCard(*hub, shortId);
  if (!card || card->cardSkills.empty() || card->cardSkills == "0") return;
  std::vector<long long> ids;
  std::stringstream pairs(card->cardSkills);
  std::string pair;
  // Each entry is "id,level" and is kept when the card has reached that level: "101,1;102,5" on a
  // level 3 card lists only 101. Without a comma the whole entry is the id and the needed level is
  // 0.
  while (std::getline(pairs, pair, ';')) {
    const std::size_t comma = pair.find(',');
    const long long id = engine::textToInt64(pair.substr(0, comma)).value_or(0);
    const long long need = comma == std::string::npos ? 0 : engine::textToInt64(pair.substr(comma + 1)).value_or(0);
    if (id > 0 && need <= card->level) ids.push_back(id);
  }
  if (!ids.empty()) hub->skillsView->addSkillFun(ids, shortId);
}

void FightEnemyReadyMediator::endOutCardCommand() {
  // The flag is set before anything else runs, so a second or nested call does nothing; the
  // continuation is likewise moved out before it is called.
  if (std::exchange(isEnd_, true)) return;
  if (auto hub = scene_.lock())
    if (hub->skillsView) hub->skillsView->delAllSkill();
  delEvent();
  if (auto end = std::exchange(endCallAction, nullptr)) end();
}

}  // namespace dorvane
