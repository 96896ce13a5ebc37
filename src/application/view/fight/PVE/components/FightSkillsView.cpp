/*
 * Keeps the stack of skill names shown beside the fight as cards come and go. A card's skills are
 * resolved through a cache; a skill without a group gets a row at once, while a group skill waits
 * in skillKDList until its cards are counted. skillMCArr holds the listed rows in stacking order
 * and skillCardArr the card id of each at the same index, so the two must change together. rows_
 * keeps rows that have left the list, ready to be shown again. Leaving rows slide out first, and
 * then the rest close the gap.
 */
#include "application/view/fight/PVE/components/FightSkillsView.h"

#include <algorithm>
#include <utility>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/model/SkillProxy.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "system/utils/tcontrol/TScrollText.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

bool contains(const std::vector<long long>& list, long long id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// A skill without a group needs no partner cards, so the answer is false.
bool groupHas(const SkillPtr& skill, long long id) {
  if (!skill || !skill->groutArr) return false;
  const auto& group = *skill->groutArr;
  return std::find(group.begin(), group.end(), id) != group.end();
}

}  // namespace

// cardId is set before the layout is looked up, so the row can still be matched to its card when
// the layout part is missing. Without a card the name in the brackets stays empty.
SkillsWordView::SkillsWordView(SkillPtr skill) : skillInfo(std::move(skill)) {
  setName("SkillsWordView");
  cardId = skillInfo ? skillInfo->inCard : 0;
  auto panel = UIMediator::getInstance().instanceUIAs<TPanel>("fSkillWord_panel");
  if (!panel) return;
  addChild(panel);
  word_txt = panel->sonDisplayAs<TText>("word_txt");
  if (!word_txt) return;
  std::string cardName;
  if (cardId != 0)
    if (auto card = CardProxy::getInstance().getCard(cardId)) cardName = card->cardName;
  word_txt->setHtml(true);
  word_txt->setText(wordsFor(skillInfo ? skillInfo->skillName : "", cardName));
}

std::string SkillsWordView::wordsFor(const std::string& skillName, const std::string& cardName) {
  // Table texts can come from a downloaded table: they are text, never markup.
  return TScrollText::escapeHtml(skillName) + "<font color='#FFAD33' face='nameFont'> ( " +
         TScrollText::escapeHtml(cardName) + " )</font>";
}

FightSkillsView::FightSkillsView(std::weak_ptr<FightSceneView> scene, TPanelPtr panel)
    : scene_(std::move(scene)), panel_(std::move(panel)) {
  showSkillPanel();
}

// Tweens are stopped before the rows go, as the slide-out callbacks refer to this view. The first
// loop is needed beside the second because a listed row may have lost its place in rows_ to a
// newer row with the same key.
FightSkillsView::~FightSkillsView() {
  *alive_ = false;
  for (const auto& row : skillMCArr) engine::TweenEngine::getInstance().killTweensOf(row.get());
  for (const auto& [key, row] : rows_) {
    engine::TweenEngine::getInstance().killTweensOf(row.get());
    row->removeFromParent(false);
    row->dispose();
  }
}

void FightSkillsView::showSkillPanel() {
  if (panel_) panel_->setVisible(true);
}

// Type 1 is looked up in the player's own data by real id, type 3 through the scene as a PVP
// enemy. Another type or an unknown short id gives null.
CardPtr FightSkillsView::cardBehind(int shortId) const {
  auto scene = scene_.lock();
  if (!scene) return nullptr;
  const auto entry = scene->shortIDToRealId(shortId);
  if (!entry) return nullptr;
  if (entry->type == 1) return AppModelList::getInstance().cdataModel().getCard(entry->realId);
  if (entry->type == 3) return scene->getPVPEnemyCardItemInfo(static_cast<long long>(entry->realId));
  return nullptr;
}

// Counts the different group cards that have a row now. With group 11, 12, 13 and skillCardArr 11,
// 12, 12 the count is 2 of 3, so the skill is parked in skillKDList with 11 and 12 noted, and the
// answer is false.
bool FightSkillsView::listedNow(const SkillPtr& skill) {
  if (!skill->groutArr) return true;
  std::vector<long long> counted;
  for (int id : *skill->groutArr)
    if (contains(skillCardArr, id) && !contains(counted, id)) counted.push_back(id);
  if (counted.size() >= skill->groutArr->size()) return true;
  skillKDList.push_back({skill, counted});
  return false;
}

void FightSkillsView::addSkillFun(const std::vector<long long>& skillIds, int shortId) {
  const CardPtr card = cardBehind(shortId);
  const long long cardId = card ? static_cast<long long>(card->cardId) : 0;
  for (long long id : skillIds) {
    SkillPtr skill = skillFor(id, cardId);
    if (!skill) continue;
    if (listedNow(skill)) addRow(skill);
  }
  // This pass comes after the loop so that a skill parked just above also gets the new card
  // counted. With group 11, 12 and a row for 11, adding card 12 parks the skill with 11 noted,
  // then completes it here at 2 of 2.
  std::vector<Waiting> stay;
  std::vector<SkillPtr> completed;
  for (Waiting& entry : skillKDList) {
    if (card && groupHas(entry.skill, cardId) && !contains(entry.card, cardId)) entry.card.push_back(cardId);
    if (entry.card.size() >= entry.skill->groutArr->size()) completed.push_back(entry.skill);
    else stay.push_back(std::move(entry));
  }
  skillKDList = std::move(stay);
  for (const auto& skill : completed) addRow(skill);
}

// Builds rows ahead of time without listing them. They have no parent yet, so addRow() can pick
// them up under the same key instead of building them during the fight.
void FightSkillsView::prepareRows(const std::vector<long long>& skillIds, long long cardId) {
  for (long long id : skillIds) {
    SkillPtr skill = skillFor(id, cardId);
    if (!skill) continue;
    auto& row = rows_[{skill->skillId, skill->inCard}];
    if (!row) row = std::make_shared<SkillsWordView>(skill);
  }
}

// The same skill and card pair gives the same object each time. A failed lookup is not stored, so
// it is tried again on the next call.
SkillPtr FightSkillsView::skillFor(long long skillId, long long cardId) {
  const std::pair<long long, long long> key{skillId, cardId};
  if (auto it = skills_.find(key); it != skills_.end()) return it->second;
  SkillPtr skill = SkillProxy::getInstance().getSkill(skillId);
  if (!skill) return nullptr;
  if (cardId > 0) skill->inCard = static_cast<int>(cardId);
  skills_[key] = skill;
  return skill;
}

void FightSkillsView::addRow(const SkillPtr& skill) {
  const std::pair<long long, long long> key{skill->skillId, skill->inCard};
  SkillsWordPtr row;
  // A kept row off the list shows the same words: it comes back as a new row would.
  if (auto it = rows_.find(key); it != rows_.end() && !it->second->parent()) {
    row = it->second;
    engine::TweenEngine::getInstance().killTweensOf(row.get());
    row->skillInfo = skill;
    // Sliding out left the row shifted and transparent, so both values are reset before it drops
    // in.
    row->setX(0);
    row->setAlpha(1);
  } else {
    // A row that still has a parent is listed or sliding out and cannot be reused, so a new one is
    // made and takes over the key.
    row = std::make_shared<SkillsWordView>(skill);
    rows_[key] = row;
  }
  if (panel_) panel_->addChild(row);
  skillMCArr.push_back(row);
  skillCardArr.push_back(row->cardId);
  // The row is already in skillMCArr, hence the minus one: the first row lands at 0, the third at
  // -2 * kRowStep.
  const float place = -kRowStep * static_cast<float>(skillMCArr.size() - 1);
  row->setPosition(0, kDropFrom);
  engine::TweenOptions options;
  options.ease = engine::Easing::backOut;
  engine::TweenEngine::getInstance().to(row.get(), kDrop, tw::values(tw::to(tw::y(row), place)), std::move(options));
}

void FightSkillsView::delSkillFun(int shortId) {
  long long x = 0;
  if (auto scene = scene_.lock()) {
    if (auto entry = scene->shortIDToRealId(shortId); entry && entry->type == 1)
      if (auto card = AppModelList::getInstance().cdataModel().getCard(entry->realId))
        x = static_cast<long long>(card->cardId);
  }
  if (skillMCArr.empty()) return;
  std::vector<SkillsWordPtr> stay, remove;
  for (const auto& row : skillMCArr) {
    // A row goes when it belongs to the leaving card or when its group skill needs that card.
    if (row->cardId == x || (x > 0 && groupHas(row->skillInfo, x))) remove.push_back(row);
    else stay.push_back(row);
  }
  skillMCArr = stay;
  // Rebuilt from the rows that stay, so listedNow() stops counting the removed ones at once,
  // before their slide has ended.
  skillCardArr.clear();
  for (const auto& row : skillMCArr) skillCardArr.push_back(row->cardId);
  std::weak_ptr<bool> alive = alive_;
  for (const auto& row : remove) {
    std::weak_ptr<SkillsWordView> weakRow = row;
    engine::TweenOptions options;
    options.ease = engine::Easing::backOut;
    // If the view is gone by then, the row is merely taken off its parent. Several rows leaving
    // together each call queueSkillFun(), which does no harm since the target places are the same.
    options.onComplete = [this, alive, weakRow] {
      if (auto r = weakRow.lock()) r->removeFromParent(false);
      if (!alive.expired()) queueSkillFun();
    };
    engine::TweenEngine::getInstance().to(row.get(), kSlideOut,
                                          tw::values(tw::to(tw::x(row), kSlideOutX), tw::to(tw::alpha(row), 0)), options);
  }
}

// Moves each row to the place its index gives. When the first of three rows has left, the one at
// -2 * kRowStep goes to -kRowStep.
void FightSkillsView::queueSkillFun() {
  engine::TweenOptions options;
  options.ease = engine::Easing::backOut;
  for (std::size_t i = 0; i < skillMCArr.size(); ++i) {
    const auto& row = skillMCArr[i];
    row->setX(0);
    engine::TweenEngine::getInstance().to(row.get(), kQueue, tw::values(tw::to(tw::y(row), -kRowStep * static_cast<float>(i))),
                                          options);
  }
}

// Empties the lists but leaves rows_ and skills_ filled, so the rows can be used again. The panel
// stays hidden until showSkillPanel() is called.
void FightSkillsView::delAllSkill() {
  if (panel_) panel_->setVisible(false);
  for (const auto& row : skillMCArr) {
    engine::TweenEngine::getInstance().killTweensOf(row.get());
    if (row->parent()) row->removeFromParent(false);
  }
  skillMCArr.clear();
  skillCardArr.clear();
  skillKDList.clear();
}

}  // namespace dorvane
