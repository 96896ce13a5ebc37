/*
 * Shows one opponent's name, HP and bar, and keeps the list of revealed card boxes. getFightData
 * picks the layout by opponent type and calls basicInfo, which either sets the bar at once or
 * slides it. enemyOldID, enemyHpOldNum and isAction carry the state between calls and decide which
 * of the two happens.
 */
#include "application/view/fight/PVE/components/FightEnemyInfoView.h"

#include <algorithm>

#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {
// The cast avoids integer division: 30 of 120 gives 0.25. HP above the total gives 1, negative HP
// gives 0, and so does a total of 0.
float shareOf(int hp, int total) { return total > 0 ? std::clamp(static_cast<float>(hp) / total, 0.f, 1.f) : 0.f; }
}  // namespace

FightEnemyInfoView::FightEnemyInfoView(TPanelPtr panel) : enemyInfo_panel(std::move(panel)) {
  if (!enemyInfo_panel) return;
  name_ = enemyInfo_panel->sonDisplayAs<TText>("name_txt");
  hp_ = enemyInfo_panel->sonDisplayAs<TText>("hp_txt");
  enemyCardNum_panel = enemyInfo_panel->sonDisplayAs<TPanel>("enemyCardNum_panel");
  if (enemyCardNum_panel) cardNum_ = enemyCardNum_panel->sonDisplayAs<TText>("cardNum_txt");
  auto hpBox = enemyInfo_panel->sonDisplayAs<TPanel>("feHp_panel");
  if (!hpBox) return;
  masked_ = hpBox->sonDisplay("enemyHpMasked_panel");
  if (auto shan = hpBox->sonDisplay("enmeyHpBarShan_panel")) shan->setAlpha(0);
  if (auto frame = hpBox->sonDisplay("progressbar2b_Image"))
    if (auto parent = frame->parent()) parent->setChildIndex(frame.get(), parent->numChildren() - 1);
  // The right end stays in place: the bar shortens from the left.
  if (auto bar = std::dynamic_pointer_cast<TPanel>(masked_)) {
    // Moving the pivot to the right edge needs the same shift in x to keep the bar in place. A bar
    // 200 wide at x 50 gets pivot 200 and x 250; at scale 0.5 it then covers 150 to 250.
    barWidth_ = static_cast<float>(bar->wwidth);
    bar->setPivotX(barWidth_);
    bar->setX(bar->x() + barWidth_);
  }
}

FightEnemyInfoView::~FightEnemyInfoView() {
  *alive_ = false;
  // The view does not own the bar alone, so a slide could otherwise go on after the view is gone.
  if (masked_) engine::TweenEngine::getInstance().killTweensOf(masked_.get());
}

void FightEnemyInfoView::setBar(float share) {
  if (masked_) masked_->setScaleX(share);
}

// Types 1 and 3 hide the card count and type 2 shows it; null or another type leaves the panel as
// it was.
void FightEnemyInfoView::getFightData(const EnemyPtr& enemy) {
  if (!enemy) return;
  if (enemy->type == 1 || enemy->type == 3) {
    enemyInfo = enemy;
    if (enemyCardNum_panel) enemyCardNum_panel->setVisible(false);
    basicInfo();
  } else if (enemy->type == 2) {
    enemyInfo = enemy;
    if (enemyCardNum_panel) enemyCardNum_panel->setVisible(true);
    basicInfo();
    showPVPInfo();
  }
}

void FightEnemyInfoView::basicInfo() {
  const EnemyObject& e = *enemyInfo;
  if (name_) name_->setText(e.name);
  if (hp_) hp_->setText("HP:" + std::to_string(e.hp));
  if (auto small = std::dynamic_pointer_cast<TPanel>(e.bodyImgHpBar))
    if (auto image = small->sonDisplay("fEImgBar_Image")) image->setScaleX(shareOf(e.hp, e.tHp));
  // A new opponent's bar jumps to its share, so it does not slide on from the previous opponent's.
  if (e.shortId != enemyOldID) {
    enemyOldID = e.shortId;
    setBar(shareOf(e.hp, e.tHp));
    return;
  }
  enemyHpNowNum = e.hp;
  if (enemyHpNowNum == enemyHpOldNum) {
    setBar(shareOf(e.hp, e.tHp));
    return;
  }
  if (isAction || !masked_) return;
  isAction = true;
  // The view is no shared object, so this token tells the callback whether `this` still exists: it
  // expires with the view.
  std::weak_ptr<bool> alive = alive_;
  engine::TweenOptions options;
  options.onComplete = [this, alive] {
    if (alive.expired()) return;
    enemyHpOldNum = enemyHpNowNum;
    isAction = false;
  };
  engine::TweenEngine::getInstance().to(masked_.get(), kSlide,
                                        tw::values(tw::to(tw::scaleX(masked_), shareOf(enemyHpNowNum, e.tHp))), options);
}

void FightEnemyInfoView::showPVPInfo() {
  if (!enemyInfo || enemyInfo->type != 2 || !cardNum_) return;
  cardNum_->setText(std::to_string(enemyInfo->overCardNum) + "/" + std::to_string(enemyInfo->totalCardNum));
}

// Compares with the card's fCardIndex and returns null when no box matches.
FightEnemyCardPtr FightEnemyInfoView::getEnemyCardBoxItem(int shortId) const {
  for (const auto& card : PvpPlayedMCArr)
    if (card && card->cardInfo && card->cardInfo->fCardIndex == shortId) return card;
  return nullptr;
}

void FightEnemyInfoView::delPvpEnemyCardArr() {
  for (auto& card : PvpPlayedMCArr) {
    // A box without a parent is only dropped from the list; its destructor runs delPanel when its
    // last owner lets go.
    if (!card || !card->parent()) continue;
    card->delPanel();
    card->removeFromParent(true);
  }
  PvpPlayedMCArr.clear();
}

}  // namespace dorvane
