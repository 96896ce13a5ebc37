/*
 * Fills the detail area for the picked slot: picture, name, numbers and equipment boxes. bind()
 * finds the controls and connects the touches, and must come before the first getTeamData(). Each
 * getTeamData() blanks the area through reset(), then lets fillBoxes() sum the equipment bonuses
 * that fillHero() adds to the hero's numbers. Taps work from the entry kept in itemObj_ and answer
 * with signals or a server request, with the view type deciding what a rival's line-up offers.
 * After delEvent() the object shows nothing more.
 */
#include "application/view/ui/components/team/TeamListItemInfoView.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/TeamProxy.h"
#include "application/utils/effect/UtilsAlpha.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/anim/Easing.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr const char* kTeamAtlas = "teamUi";
constexpr const char* kPlusImage = "jia_Image";
constexpr const char* kDigits = "numberX";

void showPrompt(const std::string& text) {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = text;
  GameSignals::promptSignal.dispatch(prompt);
}

// Accepts null, so callers need no check for a control the layout lacks.
void setVisible(const engine::DisplayObjectPtr& o, bool v) {
  if (o) o->setVisible(v);
}

}  // namespace

TeamListItemInfoView::TeamListItemInfoView(TPanelPtr host, int viewType) : host_(std::move(host)), viewType_(viewType) {}

TeamListItemInfoView::~TeamListItemInfoView() { delEvent(); }

template <typename T>
std::shared_ptr<T> TeamListItemInfoView::need(const std::string& name) {
  std::shared_ptr<T> found = host_ ? host_->sonDisplayAs<T>(name) : nullptr;
  // A missing control is recorded and returned as null instead of stopping bind(), so later code
  // must test the pointers before use.
  if (!found) {
    missing_.push_back(name);
    std::fprintf(stderr, "[teamInfo] the layout lacks \"%s\"\n", name.c_str());
  }
  return found;
}

void TeamListItemInfoView::bind() {
  nameTxt_ = need<TText>("name_txt");
  yijianEquipBtn_ = need<TButton>("yijianEquip_btn");
  picturePanel_ = need<TPanel>("shCardImg_panel");
  emptyBg_ = need<TImage>("unselectedBg_Image");
  levelNowPanel_ = need<TPanel>("teamLevelNowNum_panel");
  levelMaxPanel_ = need<TPanel>("teamLevelMaxNum_panel");
  atkPanel_ = need<TPanel>("teamAtkNum_panel");
  hpPanel_ = need<TPanel>("teamHpNum_panel");
  // Read before any bob has moved the panel: startBob() measures its rise from this height and
  // stopBob() returns the panel to it.
  if (picturePanel_) pictureRestY_ = picturePanel_->y();

  if (emptyBg_) {
    // The plus sits on the empty-slot backdrop at twice its size, centred.
    if (auto texture = UIMediator::getInstance().getTexture(kPlusImage, kTeamAtlas)) {
      auto plus = engine::Image::create(texture);
      plus->setName(kPlusImage);
      plus->setScale(2);
      plus->setTouchable(false);
      plus_ = plus;
      if (auto parent = emptyBg_->parent()) {
        plus->setPosition(emptyBg_->x() + (emptyBg_->width() - plus->width()) / 2,
                          emptyBg_->y() + (emptyBg_->height() - plus->height()) / 2);
        // Goes in one position above the backdrop, so the plus is drawn directly over it.
        parent->addChildAt(plus, parent->getChildIndex(emptyBg_.get()) + 1);
      }
    }
  }

  for (int box = 1; box <= 4; ++box) {
    auto panel = need<TPanel>("teamEquip" + std::to_string(box));
    // Box numbers start at 1 and the array at 0. The panel is kept even if its inner slot is
    // missing, so it can still be tapped while its entry in boxes_ stays null.
    boxPanels_[static_cast<std::size_t>(box - 1)] = panel;
    auto slot = panel ? panel->sonDisplayAs<TPanel>("tmEquipImg_panel") : nullptr;
    if (panel && !slot) missing_.push_back("teamEquip" + std::to_string(box) + ".tmEquipImg_panel");
    if (!slot) continue;
    auto head = std::make_shared<CommonView>();
    head->setTouchable(false);
    head->setVisible(false);
    if (head->boxPanel() && head->boxPanel()->wwidth > 0)
      head->setScale(slot->wwidth / head->boxPanel()->wwidth);
    slot->addChild(head);
    boxes_[static_cast<std::size_t>(box - 1)] = head;
  }

  if (viewType_ > 1) setVisible(yijianEquipBtn_, false);
  // The handlers hold the view weakly, so a listener cannot keep it alive. If no shared_ptr owned
  // the object yet, this pointer would be empty and the taps would do nothing; bind() therefore
  // cannot be called from the constructor.
  std::weak_ptr<TeamListItemInfoView> weak = weak_from_this();
  // Connects one control to an action for the start of a touch, its end, or both; an empty
  // function skips that phase and a null control is passed over. The connections stay in conns_
  // until delEvent() clears them.
  auto on = [&](const engine::DisplayObjectPtr& target, std::function<void()> began, std::function<void()> ended) {
    if (!target) return;
    conns_.push_back(target->addEventListener(engine::Event::TOUCH, [weak, began, ended](engine::Event& e) {
      if (auto self = weak.lock()) self->onTouch(e, began, ended);
    }));
  };
  auto call = [weak](void (TeamListItemInfoView::*fn)()) {
    return [weak, fn] {
      if (auto self = weak.lock()) ((*self).*fn)();
    };
  };
  // These three act as soon as the touch begins, the equipment boxes below when it ends.
  on(yijianEquipBtn_, call(&TeamListItemInfoView::tapYijianEquip), nullptr);
  on(picturePanel_, call(&TeamListItemInfoView::tapPicture), nullptr);
  on(emptyBg_, call(&TeamListItemInfoView::tapEmptySlot), nullptr);
  // Only the weapon and armour boxes react; accessories reach the line-up by the one-key equip.
  for (int box = 1; box <= 2; ++box)
    on(boxPanels_[static_cast<std::size_t>(box - 1)], nullptr, [weak, box] {
      if (auto self = weak.lock()) self->tapBox(box);
    });
  reset();
}

void TeamListItemInfoView::onTouch(engine::Event& e, const std::function<void()>& began,
                                   const std::function<void()>& ended) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches) return;
  // The object the listener was attached to, so a touch that lands on one of its children is
  // matched as well.
  auto* target = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
  if (began && touches->getTouch(target, engine::TouchPhase::Began)) began();
  if (ended && touches->getTouch(target, engine::TouchPhase::Ended)) ended();
}

// Returns the area to its blank state: zeros in the number panels, no name, no picture, no boxes.
// itemObj_ is left alone, since getTeamData() replaces it right afterwards.
void TeamListItemInfoView::reset() {
  showNumber(levelNowPanel_, 0, true);
  showNumber(levelMaxPanel_, 0, true);
  showNumber(atkPanel_, 0, false);
  showNumber(hpPanel_, 0, false);
  levelNow_ = levelMax_ = atk_ = hp_ = 0;
  setVisible(emptyBg_, false);
  setVisible(plus_, false);
  setVisible(picturePanel_, false);
  stopBob();
  if (plus_) UtilsAlpha::getInstance().remove(plus_);
  for (auto& b : boxes_) setVisible(b, false);
  if (nameTxt_) nameTxt_->setText("");
  // The bonuses must restart at 0 because fillBoxes() adds to them; otherwise the previous slot's
  // equipment would count again.
  atkBonus_ = hpBonus_ = 0;
  // Makes a picture still loading for the previous entry out of date, so its callback drops it.
  ++pictureTicket_;
}

void TeamListItemInfoView::getTeamData(const TeamSlotEntry* entry) {
  if (!entry || disposed_) return;
  reset();
  itemObj_ = *entry;
  // A locked slot keeps the blank state that reset() left.
  if (entry->status == TeamSlotEntry::Locked) return;
  if (entry->status == TeamSlotEntry::Empty) {
    setVisible(emptyBg_, true);
    if (plus_) {
      plus_->setVisible(true);
      UtilsAlpha::getInstance().add(plus_);
    }
    // Equipment belongs to the line and not to the hero, so an empty slot shows its pieces too.
    fillBoxes();
    return;
  }
  // Must come before fillHero(), which reads the bonuses summed here.
  fillBoxes();
  if (entry->card) {
    setVisible(picturePanel_, true);
    fillHero(entry->card);
  }
}

void TeamListItemInfoView::fillBoxes() {
  // Places 2 to 5 map to array positions 0 to 3, so place 2 is the first box.
  for (int place = 2; place <= 5; ++place) {
    const auto& box = boxes_[static_cast<std::size_t>(place - 2)];
    EquipPtr piece;
    if (itemObj_ && itemObj_->equip)
      if (auto it = itemObj_->equip->find(place); it != itemObj_->equip->end()) piece = it->second;
    if (!piece) {
      setVisible(box, false);
      continue;
    }
    if (box) {
      box->setEquip(piece);
      box->setVisible(true);
    }
    // Counted even when the box control is missing, so the totals do not depend on the layout.
    // Values of 0 or below add nothing.
    if (piece->hp > 0) hpBonus_ += piece->hp;
    if (piece->atk > 0) atkBonus_ += piece->atk;
  }
}

void TeamListItemInfoView::fillHero(const CardPtr& card) {
  if (nameTxt_) nameTxt_->setText(card->cardName);
  levelNow_ = card->level;
  levelMax_ = levelCap(*card);
  // Base value plus equipment: an attack of 300 with pieces of 40 and 15 shows 355.
  atk_ = card->atk + atkBonus_;
  hp_ = card->hp + hpBonus_;
  showNumber(levelNowPanel_, levelNow_, true);
  showNumber(levelMaxPanel_, levelMax_, true);
  showNumber(atkPanel_, atk_, false);
  showNumber(hpPanel_, hp_, false);

  std::weak_ptr<TeamListItemInfoView> weak = weak_from_this();
  // Remembers which display this picture is for. The callback compares it with the current ticket,
  // which reset() and delEvent() both raise.
  const int ticket = pictureTicket_;
  WidgetSupport::loadIcon(card->cardIconidB, [weak, ticket](const WidgetSupport::TexturePtr& texture) {
    auto self = weak.lock();
    // A picture for an entry shown earlier, or for a closed screen, is dropped.
    if (!self || self->disposed_ || ticket != self->pictureTicket_ || !self->picturePanel_ || !texture) return;
    // Clears the earlier picture first, so images do not pile up in the panel.
    self->picturePanel_->removeChildren(0, -1, true);
    auto image = engine::Image::create(texture);
    image->setWidth(self->picturePanel_->wwidth);
    image->setHeight(self->picturePanel_->hheight);
    image->setTouchable(false);
    self->picturePanel_->addChild(image);
    self->startBob();
  });
}

void TeamListItemInfoView::showNumber(const TPanelPtr& panel, int value, bool centred) {
  if (!panel) return;
  // The number is built anew each time, so the old one has to go first.
  panel->removeChildren(0, -1, true);
  auto number = NumberWordMediator::getInstance().getNumberSprite(value, kDigits, kDigitPitch);
  number->setName("number");
  number->setTouchable(false);
  // The width is taken as digits times pitch. If the pitch were 20, the value 45 in a panel 100
  // wide would start at (100 - 40) / 2 = 30; floor keeps the position on a whole number.
  if (centred) number->setX(std::floor((panel->wwidth - static_cast<float>(std::to_string(value).size()) * kDigitPitch) / 2));
  panel->addChild(number);
}

void TeamListItemInfoView::startBob() {
  // Puts the panel back at rest first, so a restart cannot begin from halfway up or run two tweens
  // together.
  stopBob();
  if (!picturePanel_) return;
  namespace tw = engine::tweens;
  engine::TweenOptions options;
  options.ease = engine::Easing::linear;
  options.repeatCount = 0;
  options.reverse = true;
  bob_ = engine::TweenEngine::getInstance().to(picturePanel_.get(), kBobSeconds,
                                              {tw::to(tw::y(picturePanel_), pictureRestY_ - kBobHeight)}, options);
}

void TeamListItemInfoView::stopBob() {
  if (picturePanel_) {
    // The tweens are ended before the height is restored, otherwise a running one could move the
    // panel again. They are registered under the panel's raw pointer, which is one more reason to
    // end them in delEvent().
    engine::TweenEngine::getInstance().killTweensOf(picturePanel_.get());
    picturePanel_->setY(pictureRestY_);
  }
  bob_.reset();
}

bool TeamListItemInfoView::boxShown(int box) const {
  if (box < 1 || box > 4) return false;
  const auto& b = boxes_[static_cast<std::size_t>(box - 1)];
  return b && b->visible();
}

void TeamListItemInfoView::tapYijianEquip() {
  if (viewType_ > 1 || disposed_) return;
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  // Looks through types 0 to 2 for a piece with neither line nor place, and stops after the first
  // type that has one. With none to spare, the player gets a prompt and no request is sent.
  bool spare = false;
  for (int type = 0; type <= 2 && !spare; ++type)
    for (const auto& e : model.getEquipType(type))
      if (e && e->layout_line <= 0 && e->layout_pos <= 0) spare = true;
  if (!spare) {
    showPrompt(kNoSpareEquip);
    return;
  }
  // Without an entry, or with a slot number of 0, there is no line to equip, so nothing is sent.
  if (itemObj_ && itemObj_->index > 0)
    TeamProxy::getInstance().yiJianTeamEquipServer(Payload().with("layout_line", itemObj_->index));
}

void TeamListItemInfoView::tapEmptySlot() {
  // Opens the hero chooser for an empty slot of the player's own line-up; a rival's empty slot
  // does not react.
  if (viewType_ != 1 || !itemObj_ || itemObj_->status != TeamSlotEntry::Empty) return;
  GameSignals::teamViewSignal.dispatch(
      Payload::named("toll_card_list_view").with("data", {{"index", itemObj_->index}}));
}

void TeamListItemInfoView::tapPicture() {
  // openHeroDetail() reads the entry and its card without checking, so both are tested here.
  if (!itemObj_ || itemObj_->status != TeamSlotEntry::Occupied || !itemObj_->card) return;
  openHeroDetail();
}

void TeamListItemInfoView::tapBox(int box) {
  if (box < 1 || box > 2 || !itemObj_ || itemObj_->status <= TeamSlotEntry::Locked) return;
  // Box 1 is place 2 and box 2 is place 3, the same mapping fillBoxes() uses.
  const int place = box + 1;
  EquipPtr piece;
  if (itemObj_->equip)
    if (auto it = itemObj_->equip->find(place); it != itemObj_->equip->end()) piece = it->second;
  // A worn piece opens its detail in both view types. A bare place leads to the equipment chooser,
  // and only in the player's own line-up, even if the slot has no hero.
  if (piece) {
    openEquipDetail(piece, place);
  } else if (viewType_ == 1) {
    GameSignals::teamViewSignal.dispatch(
        Payload::named("toll_equip_list_view").with("data", {{"place", place}, {"index", itemObj_->index}}));
  }
}

namespace {

// The card detail's change button: back into the chooser the call data names.
std::function<void(const nlohmann::json&)> changeFun() {
  // The type is set by the detail openers below: 1 for a hero, 2 for equipment; another value does
  // nothing. The call data is passed on whole, so the chooser receives the index, and for
  // equipment the place.
  return [](const nlohmann::json& calldata) {
    const int type = engine::readInt(calldata, "type");
    if (type == 1) GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view").with("data", calldata));
    else if (type == 2)
      GameSignals::teamViewSignal.dispatch(Payload::named("toll_equip_list_view").with("data", calldata));
  };
}

// The strengthening screens' way back: the line-up scene on this slot.
std::function<void()> returnFun(int index) {
  // Captures the slot number by value, so the function still works after this view is gone.
  return [index] {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_team_view").with("data", {{"index", index}}));
  };
}

}  // namespace

void TeamListItemInfoView::openHeroDetail() {
  const auto& card = itemObj_->card;
  const nlohmann::json calldata = {{"card", card->id}, {"index", itemObj_->index}, {"type", 1}};
  Payload p;
  p.withAny("data", card).with("calldata", calldata).with("isPlus", true);
  // The player's own hero gets the change and return functions. A rival's detail gets neither and
  // is marked as not the player's own.
  if (viewType_ == 1) {
    p.with("scenes", 1).withAny("change", changeFun()).withAny("returnFun", returnFun(itemObj_->index));
  } else {
    p.with("scenes", 0).with("isSelf", false);
  }
  GameSignals::popupViewSignal.dispatch(Payload::named(WidgetSupport::kDetailView).withAny("data", p));
}

void TeamListItemInfoView::openEquipDetail(const EquipPtr& equip, int place) {
  // Needs a non-null piece and a current entry, both of which tapBox() has checked.
  const nlohmann::json calldata = {{"equip", equip->id}, {"place", place}, {"index", itemObj_->index}, {"type", 2}};
  Payload p;
  p.withAny("data", equip).with("calldata", calldata);
  if (viewType_ == 1) {
    p.with("scenes", 1).withAny("change", changeFun()).withAny("returnFun", returnFun(itemObj_->index));
  } else {
    p.with("scenes", 0);
  }
  GameSignals::popupViewSignal.dispatch(Payload::named(WidgetSupport::kDetailView).withAny("data", p));
}

void TeamListItemInfoView::delEvent() {
  // The destructor calls this as well as the screen, so a repeated call must do nothing.
  if (disposed_) return;
  // Set before the clean-up, so getTeamData() and a late picture callback already see the view as
  // closed.
  disposed_ = true;
  ++pictureTicket_;
  stopBob();
  if (plus_) UtilsAlpha::getInstance().remove(plus_);
  conns_.clear();
  for (auto& b : boxes_) {
    // The boxes were created by bind() and not by the layout, so they are taken out of its panels
    // here.
    if (b) b->removeFromParent(true);
    b.reset();
  }
}

}  // namespace dorvane
