/*
 * Runs the detail popup for one card or one piece of equipment. Nothing is built until the popup
 * reaches the stage; then `show()` lays out mask, panel and buttons, and `fillRecord()` puts in
 * the texts and the matching face. Which of `card_` and `equip_` is set decides the texts, the
 * button places and the screen a button leads to. Closing ends in `delPanel()`, which does its
 * work once. Handlers that can tear the popup down during a button's own signal first call
 * `keepUntilNextFrame()`.
 */
#include "application/view/ui/components/card/CardInfoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "application/view/ui/components/card/CardPropertyView.h"
#include "application/view/ui/components/card/EquipImgView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

// Player levels, not card levels, from which strengthening is open. The messages in
// `onStrengthen()` spell the same numbers out and have to change with them.
constexpr int kCardStrengthenLevel = 5;
constexpr int kEquipStrengthenLevel = 8;
constexpr float kMaskAlpha = 0.6f;
constexpr float kSynopsisInset = 30;
constexpr int kColumnChars = 18;
constexpr int kColumnFontSize = 28;

int playerLevel() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Without a user record the level counts as 0, which keeps both strengthening screens shut.
  return user ? user->level() : 0;
}

// Does nothing when the area or the field is missing. HTML mode is switched on because the texts
// carry line breaks and font colours as tags.
void setHtmlText(const TPanelPtr& area, const std::string& field, const std::string& html) {
  if (!area) return;
  auto txt = area->sonDisplayAs<TText>(field);
  if (!txt) return;
  txt->setHtml(true);
  txt->setWordWrap(true);
  txt->setText(html);
}

}  // namespace

CardInfoView::CardInfoView(std::weak_ptr<engine::DisplayObjectContainer> parent, std::shared_ptr<BaseCardObject> record,
                           int scenes, CallFun change, CallFun strengthen, std::optional<json> calldata,
                           Fun returnFun, bool isMask, bool isPlus, bool isSelf)
    : parent_(std::move(parent)), record_(std::move(record)), scenes_(scenes), change_(std::move(change)),
      strengthen_(std::move(strengthen)), calldata_(std::move(calldata)), returnFun_(std::move(returnFun)),
      isMask_(isMask), isPlus_(isPlus), isSelf_(isSelf) {
  setName("CardInfoView");
  // At most one of the two casts is expected to fit; a record that is neither leaves both null,
  // and the popup then shows no face or text.
  card_ = std::dynamic_pointer_cast<CardObject>(record_);
  equip_ = std::dynamic_pointer_cast<EquipObject>(record_);
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
    // Only the first arrival on the stage builds the popup; being added again doesn't build it
    // twice.
    added_.disconnect();
    show();
  });
}

CardInfoView::~CardInfoView() = default;

// ---- build

void CardInfoView::show() {
  // A popup closed before it reached the stage stays empty.
  if (closed_) return;
  const GameConfig& config = GameConfig::getInstance();
  if (isMask_) {
    // Swallows every touch outside the panel and does nothing with it.
    mask_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                 0x000000);
    mask_->setAlpha(kMaskAlpha);
    mask_->setName("mask");
    // Index 0 keeps the mask under the panel, which is added after it.
    addChildAt(mask_, 0);
  }
  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>("cardInfo_panel");
  if (!panel_) {
    // Without its layout part the popup is an empty frame that still closes.
    panel_ = TPanel::create();
    panel_->setName("cardInfo_panel");
  }
  addChild(panel_);
  // The scaled size is what gets centred: on a stage 1080 wide, a panel 800 wide at scale 1.2
  // takes 960 and starts at x 60.
  const float scale = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 3));
  panel_->setPosition((config.stageFullWidth - panel_->wwidth * scale) / 2,
                      (config.stageFullHeight - panel_->hheight * scale) / 2);
  for (const char* area : {"cardImg_panel", "synopsis_panel", "cardEffect_panel", "cardSkill_panel"})
    if (auto p = panel_->sonDisplay(area)) p->setTouchable(false);
  bindButtons();
  if (auto synopsis = panel_->sonDisplayAs<TPanel>("synopsis_panel")) {
    // The description is drawn into a sprite of its own, and the layout's text field serves only
    // to mark the place: at x 20 with a width of 300, the sprite stands at x 290. This comes
    // before `fillRecord()`, because `drawDescription()` draws nothing without the sprite.
    synopsis_ = engine::Sprite::create();
    synopsis_->setName("synopsis_columns");
    if (auto txt = synopsis->sonDisplay("synopsis_txt")) {
      synopsis_->setPosition(txt->x() + txt->width() - kSynopsisInset, txt->y());
      txt->setVisible(false);
    }
    synopsis->addChild(synopsis_);
  }
  placeButtons();
  fillRecord();
  // Starts last, with everything in place, and gets the fitted scale.
  MaxOrMin::startMax(panel_, nullptr, scale);
}

// Scene 0 only informs and hides all three buttons. In scene 1 a card gets three buttons 191
// apart, and equipment gets two, with breach hidden. Any other scene leaves the buttons as the
// layout has them.
void CardInfoView::placeButtons() {
  auto change = panel_->sonDisplay("change_btn");
  auto strengthen = panel_->sonDisplay("gointensify_btn");
  auto breach = panel_->sonDisplay("breach_btn");
  auto place = [](const engine::DisplayObjectPtr& b, bool visible, float x) {
    if (!b) return;
    b->setVisible(visible);
    if (visible) b->setX(x);
  };
  if (scenes_ == 0) {
    for (const auto& b : {change, strengthen, breach})
      if (b) b->setVisible(false);
  } else if (scenes_ == 1) {
    if (card_) {
      place(change, true, 50);
      place(strengthen, true, 241);
      place(breach, true, 432);
    } else {
      place(change, true, 120);
      place(strengthen, true, 363);
      if (breach) breach->setVisible(false);
    }
  }
}

// Effect and skill areas exclude each other: a card shows its skills, equipment its effect.
void CardInfoView::fillRecord() {
  auto effectArea = panel_->sonDisplayAs<TPanel>("cardEffect_panel");
  auto skillArea = panel_->sonDisplayAs<TPanel>("cardSkill_panel");
  auto faceHost = panel_->sonDisplayAs<TPanel>("cardImg_panel");
  if (card_) {
    if (effectArea) effectArea->setVisible(false);
    if (skillArea) skillArea->setVisible(true);
    drawDescription(card_->cardDescription);
    skillText_ = skillTextOf(*card_);
    setHtmlText(skillArea, "skill_txt", skillText_);
    // The face gets no tap of its own, so the detail can't open from within itself. Creating it
    // also writes the plain hit points and attack back into the record.
    if (faceHost) cardFace_ = CardImgView::create(faceHost, card_, 0, false, isPlus_, isSelf_);
  } else if (equip_) {
    if (effectArea) effectArea->setVisible(true);
    if (skillArea) skillArea->setVisible(false);
    drawDescription(equip_->equipDescription);
    effectText_ = effectTextOf(*equip_);
    setHtmlText(effectArea, "effect_txt", effectText_);
    if (faceHost) equipFace_ = EquipImgView::create(faceHost, equip_, false);
  }
}

void CardInfoView::drawDescription(const std::string& text) {
  if (!synopsis_) return;
  StaticFunctionClass::setVerticalText(*synopsis_, text, kColumnChars, kColumnFontSize, "nameFont", 0xFFFFFF, false,
                                       "top", "center");
}

// Lists locked skills too, unlike the face, and marks them: with unlock level 10, a card at level
// 4 gets the note and a card at level 10 doesn't. The note's angle brackets are escaped because
// the field reads HTML and would take them for a tag.
std::string CardInfoView::skillTextOf(const CardObject& card) {
  std::string out;
  for (const auto& entry : CardFaceParts::skillEntries(card.cardSkills)) {
    out += entry.skill->skillName;
    if (entry.unlockLevel > card.level) out += "  &lt;强化到" + std::to_string(entry.unlockLevel) + "级解锁&gt;";
    out += "<br>" + entry.skill->skillDescription + "<br><br>";
  }
  return out;
}

// Type 0 names the attack gained per strengthening level, type 1 the hit points. Any other type
// gives an empty text, without `equipEffect` as well.
std::string CardInfoView::effectTextOf(const EquipObject& equip) {
  switch (equip.equipType) {
    case 0:
      return equip.equipEffect + "<br><br>每级强化属性加成：<br><font color='#81EC0F'>攻击+" +
             std::to_string(equip.atkUpgrade) + "</font>";
    case 1:
      return equip.equipEffect + "<br><br>每级强化属性加成：<br><font color='#81EC0F'>生命+" +
             std::to_string(equip.hpUpgrade) + "</font>";
    default: return {};
  }
}

void CardInfoView::bindButtons() {
  // A button that the layout lacks is skipped. The handlers hold a bare `this`, so their
  // connections are kept in `taps_` and dropped in `delPanel()`.
  auto bind = [this](const char* name, void (CardInfoView::*handler)()) {
    if (auto btn = panel_->sonDisplayAs<TButton>(name))
      taps_.push_back(btn->triggeredSignal.add([this, handler] { (this->*handler)(); }));
  };
  bind("gointensify_btn", &CardInfoView::onStrengthen);
  bind("change_btn", &CardInfoView::onChange);
  bind("breach_btn", &CardInfoView::onBreach);
  bind("close_btn", &CardInfoView::onClose);
}

// Twelve values fill the chart, the first six in one part and the next six in the other. With
// fewer, or with no record, the new chart stays without values; the chart of an earlier call is
// closed first either way.
void CardInfoView::showPropertyChart(const TPanelPtr& chartPanel) {
  std::optional<std::vector<double>> values;
  if (card_) values = StaticFunctionClass::getCardPropertyFormula(card_.get());
  else if (equip_) values = StaticFunctionClass::getEquipPropertyFormula(equip_.get());
  if (property_) property_->delPanel();
  property_ = std::make_unique<CardPropertyView>(chartPanel);
  if (!values || values->size() < 12) return;
  property_->showTimeless(std::vector<double>(values->begin(), values->begin() + 6));
  property_->showVentris(std::vector<double>(values->begin() + 6, values->begin() + 12));
}

// ---- close

void CardInfoView::keepUntilNextFrame() {
  // The handlers run inside a signal that belongs to a button of this popup, so freeing the popup
  // there would destroy the button in mid-call. The empty delayed call does nothing but hold the
  // pointers until it has run. It copies the members, so it has to come before `delPanel()` resets
  // them.
  auto keep = std::static_pointer_cast<CardInfoView>(shared_from_this());
  engine::TweenEngine::getInstance().delayedCall(0, [keep, panel = panel_, face = cardFace_, eq = equipFace_] {});
}

void CardInfoView::delPanel() {
  if (closed_) return;
  // Set before anything is taken down, so a call that comes back here meanwhile, or the one from
  // `dispose()`, returns at once.
  closed_ = true;
  added_.disconnect();
  taps_.clear();
  if (mask_) mask_->removeFromParent(true);
  mask_.reset();
  // The faces are disposed while the panel that hosts them still exists, so each can end its own
  // particle and tap.
  if (cardFace_) cardFace_->dispose();
  if (equipFace_) equipFace_->dispose();
  cardFace_.reset();
  equipFace_.reset();
  synopsis_.reset();
  if (property_) property_->delPanel();
  property_.reset();
  removeChildren(0, -1, true);
  panel_.reset();
}

void CardInfoView::dispose() {
  delPanel();
  engine::Sprite::dispose();
}

// ---- buttons

void CardInfoView::onStrengthen() {
  if (!card_ && !equip_) return;
  if (card_ && playerLevel() < kCardStrengthenLevel) {
    StaticFunctionClass::promptMsg("此功能需要5级才能开放！");
    return;
  }
  if (equip_ && playerLevel() < kEquipStrengthenLevel) {
    StaticFunctionClass::promptMsg("此功能需要8级才能开放！");
    return;
  }
  // The caller's function runs only if call data was given along with it.
  if (strengthen_ && calldata_) strengthen_(*calldata_);
  // Payloads nest three deep: the outer one names the scene, its "data" names the view inside it,
  // and that one's "data" carries the record and the return function.
  Payload inner;
  inner.withAny("returnFun", returnFun_);
  if (card_) inner.withAny("card", card_);
  else inner.withAny("equip", equip_);
  keepUntilNextFrame();
  // The scene change clears the popup and info layers, this popup with them.
  GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_streng_sell_view")
          .withAny("data", Payload::named(card_ ? "strengthen_card_view" : "strengthen_equip_view")
                               .withAny("data", std::move(inner))));
}

void CardInfoView::onChange() {
  // The caller is told first, while the popup is still whole; it then closes at once, without the
  // shrinking that `onClose()` starts.
  if (change_ && calldata_) change_(*calldata_);
  keepUntilNextFrame();
  delPanel();
}

void CardInfoView::onBreach() {
  // Equipment has no breach screen, so nothing happens for it.
  if (!card_) return;
  keepUntilNextFrame();
  GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_streng_sell_view")
          .withAny("data", Payload::named("streng_break_view")
                               .withAny("data", Payload().withAny("card", card_).withAny("returnFun", returnFun_))));
}

void CardInfoView::onClose() {
  if (!panel_) return;
  // Held weakly, because the popup may be gone by the time the animation ends; nothing is left to
  // close then.
  std::weak_ptr<CardInfoView> weak = std::static_pointer_cast<CardInfoView>(shared_from_this());
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = weak.lock()) self->delPanel();
  });
}

}  // namespace dorvane
