/*
 * Fills one list row from a card or a piece of equipment and turns its button taps into scene
 * requests. The constructor looks up the parts by name once; those missing inside the panel stay
 * null and are skipped. setCard and setEquip each clear the other record, and the tap handlers
 * decide by card_ and equip_ which screen to ask for. That screen's name and data travel nested
 * inside a request for the one scene in kScene.
 */
#include "application/view/ui/common/CardAndEquipView.h"

#include <cstdio>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/common/CommonView.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kScene = "scenes_streng_sell_view";
constexpr float kHeadX = 18;
constexpr float kHeadY = 28;

}  // namespace

CardAndEquipView::CardAndEquipView() {
  setName("CardAndEquipView");
  build();
}

CardAndEquipView::~CardAndEquipView() = default;

void CardAndEquipView::build() {
  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>("BrightAndEquip_panel");
  if (!panel_) {
    std::fprintf(stderr, "[backpack] layout lacks \"BrightAndEquip_panel\"\n");
    return;
  }
  addChild(panel_);
  name_ = panel_->sonDisplayAs<TText>("name_txt");
  level_ = panel_->sonDisplayAs<TText>("level_txt");
  wornMark_ = panel_->sonDisplayAs<TImage>("Equipment_Image");
  fightMark_ = panel_->sonDisplayAs<TImage>("fight_Image");
  strengthen_ = panel_->sonDisplayAs<TButton>("gotostrengthen_btn");
  break_ = panel_->sonDisplayAs<TButton>("gotoBreak_btn");
  stars_ = panel_->sonDisplayAs<TPanel>("starLvel_panel");
  if (level_) level_->isStop = true;
  head_ = std::make_shared<CommonView>();
  head_->setName("head");
  head_->setPosition(kHeadX, kHeadY);
  // The line-up mark lies over the head.
  if (fightMark_ && fightMark_->parent()) {
    // The head takes the mark's own index and pushes the mark one place up: with the mark at 4,
    // the head ends at 4 and the mark at 5.
    auto* holder = fightMark_->parent();
    holder->addChildAt(head_, holder->getChildIndex(fightMark_.get()));
  } else {
    panel_->addChild(head_);
  }
  // Marks and the break button stay hidden until a set call decides about them.
  if (fightMark_) fightMark_->setVisible(false);
  if (wornMark_) wornMark_->setVisible(false);
  if (break_) break_->setVisible(false);
  // The handlers hold a bare this, so the connections are kept in conns_ for dispose to drop
  // first.
  if (strengthen_) conns_.push_back(strengthen_->triggeredSignal.add([this] { tapStrengthen(); }));
  if (break_) conns_.push_back(break_->triggeredSignal.add([this] { tapBreak(); }));
}

// With null neither record is held, and taps on both buttons do nothing.
void CardAndEquipView::setCard(CardPtr card) {
  card_ = std::move(card);
  equip_.reset();
  if (!card_) return;
  if (fightMark_) fightMark_->setVisible(card_->teamIndex > 0);
  if (wornMark_) wornMark_->setVisible(false);
  if (name_) name_->setText(card_->cardName);
  // The cap grows by 5 for each of upgradeCaps: level 12 with levelBaseMax 20 and upgradeCaps 3
  // shows "12/35".
  if (level_)
    level_->setText(std::to_string(card_->level) + "/" + std::to_string(card_->levelBaseMax + card_->upgradeCaps * 5));
  head_->setCard(card_);
  if (break_) break_->setVisible(true);
  // Both sorts share this button, so its place is set on each call. It still shows at level 50 and
  // is hidden from 51.
  if (strengthen_) {
    strengthen_->setX(kCardStrengthenX);
    strengthen_->setVisible(card_->level <= kLevelLimit);
  }
  setGrey(card_->cardType == 1);
  showStars(card_->cardRank);
}

void CardAndEquipView::setEquip(EquipPtr equip) {
  equip_ = std::move(equip);
  card_.reset();
  if (!equip_) return;
  if (wornMark_) wornMark_->setVisible(equip_->layout_line > 0 && equip_->layout_pos > 0);
  if (fightMark_) fightMark_->setVisible(false);
  if (name_) name_->setText(equip_->equipName);
  if (level_) level_->setText(std::to_string(equip_->level) + "/" + std::to_string(equip_->levelMax));
  head_->setEquip(equip_);
  if (break_) break_->setVisible(false);
  if (strengthen_) {
    strengthen_->setX(kEquipStrengthenX);
    strengthen_->setVisible(equip_->level <= kLevelLimit);
  }
  // Called for both outcomes, because a row that was grey for its last record needs the filter
  // taken off again.
  setGrey(equip_->equipStype == 1);
  showStars(equip_->equipRank);
}

// Changes the look only; the tap handlers test the record's type themselves to keep the buttons
// inert.
void CardAndEquipView::setGrey(bool grey) {
  greyed_ = grey;
  for (const auto& b : {strengthen_, break_}) {
    if (!b) continue;
    if (grey) GrayScaleFilter::getInstance().setfiltersFun(*b);
    else GrayScaleFilter::getInstance().delfiltersFun(*b);
  }
}

void CardAndEquipView::showStars(int rank) {
  if (!stars_) return;
  // The old stars are disposed first, or a row that is filled again would pile new stars on them.
  stars_->removeChildren(0, -1, true);
  StaticFunctionClass::addStarLevel(*stars_, stars_->wwidth, rank);
}

// Without a user object the level is 0, which is below both limits, so strengthening stays locked.
int CardAndEquipView::playerLevel() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user ? user->level() : 0;
}

void CardAndEquipView::tapStrengthen() {
  // A card of type 1 fails here and falls to the equipment test, which fails too since setCard
  // cleared equip_. For other cards, player level 4 gets the prompt and level 5 passes.
  if (card_ && card_->cardType != 1) {
    if (playerLevel() < kCardLevel) {
      StaticFunctionClass::promptMsg(kCardLocked);
      return;
    }
    // returnFun is read at the tap, so it may be assigned after the row is filled.
    Payload inner = Payload().withAny("card", card_).withAny("returnFun", returnFun);
    GameSignals::scenesViewSignal.dispatch(
        Payload::named(kScene).withAny("data", Payload::named("strengthen_card_view").withAny("data", inner)));
  } else if (equip_ && equip_->equipStype != 1) {
    if (playerLevel() < kEquipLevel) {
      StaticFunctionClass::promptMsg(kEquipLocked);
      return;
    }
    Payload inner = Payload().withAny("equip", equip_).withAny("returnFun", returnFun);
    GameSignals::scenesViewSignal.dispatch(
        Payload::named(kScene).withAny("data", Payload::named("strengthen_equip_view").withAny("data", inner)));
  }
}

void CardAndEquipView::tapBreak() {
  // Equipment has no break screen, so only card_ is looked at; no player level is asked for here.
  if (!card_ || card_->cardType == 1) return;
  Payload inner = Payload().withAny("card", card_).withAny("returnFun", returnFun);
  GameSignals::scenesViewSignal.dispatch(
      Payload::named(kScene).withAny("data", Payload::named("streng_break_view").withAny("data", inner)));
}

void CardAndEquipView::dispose() {
  conns_.clear();
  if (head_) head_->dispose();
  engine::Sprite::dispose();
}

}  // namespace dorvane
