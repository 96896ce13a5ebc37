/*
 * Runs the feeding sequence for a target that the subclass describes. selectArr_ is the shared
 * state: slots, chooser and automatic pick all work on that one list, and each change made here
 * goes through refreshSlots() into preview(), which refills dataObj_ and level_. strengthen()
 * relies on those totals for its checks, then send() issues the request, and strengthened() plays
 * two stages before finishSuccess() empties the list and redraws. Callbacks that can outlast the
 * screen hold weak pointers.
 */
#include "application/view/ui/components/strengthen/StrengthenFeedView.h"

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/StrengProxy.h"

namespace dorvane {

namespace {

constexpr float kFaceWidth = 354;

}  // namespace

StrengthenFeedView::StrengthenFeedView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                       const Payload& args, Kind kind)
    : StrengthenPanelView(name, std::move(host), args, kind.screen),
      selectArr_(args.shared<CDataModel::CopyList>("selectArr")),
      kind_(kind) {
  // An opener that passes no list gets an empty one, so the rest of the class can dereference
  // selectArr_ without a test. target() is pure virtual and the subclass sets its record after
  // this constructor, so nothing here may call it.
  if (!selectArr_) selectArr_ = std::make_shared<CDataModel::CopyList>();
}

void StrengthenFeedView::build() {
  if (!showParts("strengthTop_panel", kind_.panel)) return;
  bindControls();
  if (target() && head_) {
    faceHost_ = engine::Sprite::create();
    faceHost_->setName("face");
    head_->addChild(faceHost_);
    face_ = makeFace(faceHost_);
    // The face fills the head panel's width, whatever its own size.
    const float own = face_ && face_->width() > 0 ? face_->width() : kFaceWidth;
    faceHost_->setScale(head_->wwidth / own);
  }
  // Step 0 goes out before the slots are filled, because refreshSlots() below reaches preview(),
  // which reports step 1.
  tutorialStep(0);
  for (int i = 0; i < StrengProxy::getInstance().strengLeng; ++i) {
    auto slot = std::make_shared<StrengView>();
    // Slots stand side by side at 0, 140, 280 and so on. Their callbacks capture this directly, so
    // they depend on clearPanel() disposing the slots with the screen.
    slot->setX(static_cast<float>(i) * kSlotPitch);
    slot->changeFun = [this](const StrengView::ItemPtr& item) { tapSlot(item); };
    slot->selectFun = [this] { openChooser(); };
    if (items_) items_->addChild(slot);
    slots_.push_back(slot);
  }
  refreshSlots();
  holdPlayer();
  userInfo();
  redrawFace();
  showVip();
  if (return_) conns_.push_back(return_->triggeredSignal.add([this] { goBack(); }));
  if (qianghua_) conns_.push_back(qianghua_->triggeredSignal.add([this] { strengthen(); }));
  if (zidong_) conns_.push_back(zidong_->triggeredSignal.add([this] { autoFill(); }));
}

void StrengthenFeedView::bindControls() {
  bindShared();
  head_ = ui_.need<TPanel>(panel_, "head_panel");
  hp_ = ui_.need<TText>(panel_, "hp_txt");
  atk_ = ui_.need<TText>(panel_, "atk_txt");
  level1_ = ui_.need<TText>(panel_, "level1_txt");
  level2_ = ui_.need<TText>(panel_, "level2_txt");
  hpJia_ = ui_.need<TText>(panel_, "hpJia_txt");
  atkJia_ = ui_.need<TText>(panel_, "atkJia_txt");
  exp_ = ui_.need<TText>(panel_, "exp_txt");
  consume_ = ui_.need<TText>(panel_, "consume_txt");
  bindOwn();
  bar_ = ui_.need<TImage>(panel_, "nengliang_Image");
  items_ = ui_.need<TPanel>(panel_, "item_panel");
  qianghua_ = ui_.need<TButton>(panel_, "qianghua_btn");
  zidong_ = ui_.need<TButton>(panel_, "zidong_btn");
  for (const auto& t : {level1_, level2_, hpJia_, atkJia_, hp_, atk_})
    if (t) t->isStop = true;
  // Measured here, before the first preview() clips the bar.
  if (bar_) {
    barWidth_ = bar_->width();
    barHeight_ = bar_->height();
  }
}

void StrengthenFeedView::refreshSlots() {
  // Slots past the end of the selection receive null, which clears what they showed before.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    fillSlot(*slots_[i], i < selectArr_->size() ? (*selectArr_)[i] : nullptr);
  preview();
}

void StrengthenFeedView::preview() {
  if (closed_ || !panel_) return;
  // The totals are refreshed before the target test, so cost and experience are shown even when
  // there is nothing to strengthen.
  StaticFunctionClass::getExpAndMoney(*selectArr_, dataObj_);
  if (consume_) consume_->setText(std::to_string(dataObj_.money));
  if (exp_) exp_->setText(std::to_string(dataObj_.exp));
  const BaseCardObject* t = target();
  if (!t) return;
  level_ = StaticFunctionClass::getLevel(rank(), t->level, t->currExp + dataObj_.exp);
  // The gain is judged on the level the experience reaches, before capped() lowers it. level2_ and
  // the gain texts then replace level1_, and each is hidden with its pulse stopped when it does
  // not apply.
  const bool gains = level_ > t->level;
  const bool hpGain = gains && showsHp(), atkGain = gains && showsAtk();
  if (gains) {
    level_ = capped(level_);
    if (level2_) level2_->setText(std::to_string(level_));
    if (hpJia_ && hpGain) hpJia_->setText("+" + std::to_string(hpAt(level_) - t->hp));
    if (atkJia_ && atkGain) atkJia_->setText("+" + std::to_string(atkAt(level_) - t->atk));
  } else if (level1_) {
    level1_->setText(std::to_string(t->level));
  }
  if (level1_) level1_->setVisible(!gains);
  const std::pair<TTextPtr, bool> shows[] = {{level2_, gains}, {hpJia_, hpGain}, {atkJia_, atkGain}};
  for (const auto& [text, on] : shows) {
    if (text) text->setVisible(on);
    pulse(text, on);
  }
  if (bar_ && barWidth_ > 0) {
    // The bar measures progress to the next level only: 30 held plus 50 fed against 200 gives 0.4,
    // and anything beyond the need stays at 1. The clip is in the bar's unscaled units, so 300
    // wide at scale 1.5 becomes 300 * 0.4 / 1.5 = 80. A need of zero or less shows a full bar.
    const double need = StaticFunctionClass::getUserConfigObj(rank(), t->level + 1);
    double fraction = need > 0 ? (t->currExp + dataObj_.exp) / need : 1;
    fraction = std::clamp(fraction, 0.0, 1.0);
    bar_->setClipRect(engine::Rectangle{0, 0, static_cast<float>(barWidth_ * fraction / bar_->scaleX()),
                                        barHeight_ / bar_->scaleY()});
  }
  previewMore();
  tutorialStep(1);
}

void StrengthenFeedView::tapSlot(const StrengView::ItemPtr& item) {
  // With every place taken a tap leads to the chooser; otherwise it removes the tapped item, and
  // the later ones move up a slot.
  if (static_cast<int>(selectArr_->size()) >= StrengProxy::getInstance().strengLeng) {
    openChooser();
    return;
  }
  std::erase(*selectArr_, item);
  refreshSlots();
}

void StrengthenFeedView::openChooser() {
  // The chooser gets the same list pointer, not a copy, so its edits are edits of this selection.
  // returnFun_ travels along with it.
  Payload data = withTarget(Payload().withAny("selectArr", selectArr_).withAny("returnFun", returnFun_));
  GameSignals::strengthenViewSignal.dispatch(Payload::named("streng_data_list_view").withAny("data", data));
}

void StrengthenFeedView::autoFill() {
  // Picks replace the whole selection instead of topping it up. With no picks the old selection
  // stays. The new items are moved into the existing list, so whoever shares the pointer sees
  // them.
  CDataModel::CopyList picked = autoPicks();
  if (picked.empty()) {
    StaticFunctionClass::promptMsg(kNoSpare);
    return;
  }
  *selectArr_ = std::move(picked);
  refreshSlots();
}

// Checks run from target to material to the subclass's refusal(), which may read the target only
// because the null test came first. At most one confirmation is shown, overflow before high stars,
// and accepting it goes straight to send().
void StrengthenFeedView::strengthen() {
  const BaseCardObject* t = target();
  if (!t) return StaticFunctionClass::promptMsg(kind_.noTarget);
  if (selectArr_->empty()) return StaticFunctionClass::promptMsg(kNoMaterial);
  if (const char* refused = refusal()) return StaticFunctionClass::promptMsg(refused);
  std::weak_ptr<StrengthenFeedView> weak = std::static_pointer_cast<StrengthenFeedView>(shared_from_this());
  auto sendFun = [weak] {
    if (auto self = weak.lock()) self->send();
  };
  if (StaticFunctionClass::isExpOverflow(dataObj_.exp, *t, dataObj_.dataItemId))
    return StaticFunctionClass::promptMsg(kOverflow, 1, "okno", sendFun);
  if (StaticFunctionClass::isSeniorStar(*selectArr_)) return StaticFunctionClass::promptMsg(kSenior, 1, "okno", sendFun);
  send();
}

void StrengthenFeedView::send() {
  const BaseCardObject* t = target();
  // Tested again because a confirmation can call this well after strengthen() returned, when the
  // screen may have closed.
  if (closed_ || !t) return;
  std::weak_ptr<StrengthenFeedView> weak = std::static_pointer_cast<StrengthenFeedView>(shared_from_this());
  std::function<void()> done = [weak] {
    if (auto self = weak.lock()) self->strengthened();
  };
  Payload data = Payload()
                     .with("type", kind_.upType)
                     .with("dataId", dataObj_.dataId)
                     .withAny("selectArr", selectArr_)
                     .withAny("returnFun", done);
  StrengProxy::getInstance().sendPreviewOrFruit(Payload().with("upCardId", t->id).withAny("data", data));
}

void StrengthenFeedView::strengthened() {
  if (closed_) return;
  std::weak_ptr<StrengthenFeedView> weak = std::static_pointer_cast<StrengthenFeedView>(shared_from_this());
  // The first stage travels from the bar to the face, the second plays on the face, and only then
  // is the result shown. Each callback locks the view afresh, since it can go away between stages.
  stage("qianghua2", true, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->stage("qianghua", false, [weak] {
      if (auto s = weak.lock()) s->finishSuccess();
    });
  });
}

// A set missing from the particle list skips its stage, so the screen still shows the result.
void StrengthenFeedView::stage(const char* set, bool travel, std::function<void()> next) {
  // Without a panel or head there is no place to play, so the next step runs at once and the
  // sequence still finishes.
  if (!panel_ || !head_) {
    next();
    return;
  }
  // Both points are centres: a bar at x 100 with a full width of 300 starts the effect at 250. The
  // stored size is used because the bar is clipped by now.
  const engine::Point face{head_->x() + head_->wwidth / 2, head_->y() + head_->hheight / 2};
  const engine::Point from =
      travel && bar_ ? engine::Point{bar_->x() + barWidth_ / 2, bar_->y() + barHeight_ / 2} : face;
  StrengthenSupport::playStage(stages_, set, panel_.get(), from, face, std::move(next));
}

void StrengthenFeedView::finishSuccess() {
  if (closed_) return;
  // The list is emptied before refreshSlots(), so the slots clear and the preview falls back to
  // the target's own level. Anyone sharing the list sees it empty too.
  selectArr_->clear();
  userInfo();
  redrawFace();
  refreshSlots();
  tutorialStep(2);
}

void StrengthenFeedView::tutorialStep(int step) const {
  // Steps are offsets from the screen's first one: a first step of 2 reports 2 on opening, 3 on
  // each preview with a target and 4 after a success.
  TutorialEventManager::getInstance().WaitEventActionCallback(kind_.tutorial, kind_.tutorialStep + step);
}

void StrengthenFeedView::redrawFace() {
  if (face_) face_->commoneData();
}

void StrengthenFeedView::clearPanel() {
  StrengthenPanelView::clearPanel();
  // Running stages are stopped before the slots and the face are taken down.
  stages_.stop();
  for (const auto& s : slots_) s->dispose();
  slots_.clear();
  if (face_) face_->delPanel();
  face_.reset();
}

}  // namespace dorvane
