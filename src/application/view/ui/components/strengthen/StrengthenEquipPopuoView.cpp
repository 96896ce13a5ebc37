#include "application/view/ui/components/strengthen/StrengthenEquipPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/utils/effect/UtilsAlpha.h"
#include "application/view/ui/components/strengthen/StrengthenSupport.h"
#include "application/view/ui/components/card/EquipImgView.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr float kFaceWidth = 354;

std::shared_ptr<UserObject> player() { return AppModelList::getInstance().cdataModel().userObject; }

EquipPtr pieceOf(const Payload& args) {
  if (auto e = args.shared<EquipObject>("equip")) return e;
  // A caller that names the piece by its owned id.
  const double id = engine::readDouble(args.value("equip"), "id");
  return id > 0 ? AppModelList::getInstance().cdataModel().getEquip(id) : nullptr;
}

int hpAt(const EquipObject& e, int level) { return StaticFunctionClass::getHP(level, e.hpBase, e.hpUpgrade); }
int atkAt(const EquipObject& e, int level) { return StaticFunctionClass::getATK(level, e.atkBase, e.atkUpgrade); }

}  // namespace

StrengthenEquipPopuoView::StrengthenEquipPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      equip_(pieceOf(args)),
      selectArr_(args.shared<CDataModel::CopyList>("selectArr")),
      returnFun_(args.fn<void()>("returnFun")),
      closeFun_(args.fn<void()>("close")) {
  setName("StrengthenEquipPopuoView");
  if (!selectArr_) selectArr_ = std::make_shared<CDataModel::CopyList>();
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

StrengthenEquipPopuoView::~StrengthenEquipPopuoView() = default;

void StrengthenEquipPopuoView::build() {
  built_ = true;
  added_.disconnect();
  top_ = ui_.needPart<TPanel>("strengthTop_panel");
  panel_ = ui_.needPart<TPanel>("equipStrengthen_panel");
  if (!top_ || !panel_) return;
  addChild(panel_);
  addChild(top_);
  StaticFunctionClass::adaptive(*top_, 2);
  StaticFunctionClass::adaptive(*panel_, 2);
  bindControls();
  if (equip_ && head_) {
    faceHost_ = engine::Sprite::create();
    faceHost_->setName("face");
    head_->addChild(faceHost_);
    face_ = EquipImgView::create(faceHost_, equip_, true);
    const float own = face_ && face_->width() > 0 ? face_->width() : kFaceWidth;
    faceHost_->setScale(head_->wwidth / own);
  }
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial7", 3);
  for (int i = 0; i < StrengProxy::getInstance().strengLeng; ++i) {
    auto slot = std::make_shared<StrengView>();
    slot->setX(static_cast<float>(i) * kSlotPitch);
    slot->changeFun = [this](const StrengView::ItemPtr& item) { tapSlot(item); };
    slot->selectFun = [this] { openChooser(); };
    if (items_) items_->addChild(slot);
    slots_.push_back(slot);
  }
  refreshSlots();
  StrengthenSupport::holdRedraw(std::static_pointer_cast<StrengthenEquipPopuoView>(shared_from_this()));
  userInfo();
  if (face_) face_->commoneData();
  showVip();
  if (return_) conns_.push_back(return_->triggeredSignal.add([this] { goBack(); }));
  if (qianghua_) conns_.push_back(qianghua_->triggeredSignal.add([this] { strengthen(); }));
  if (zidong_) conns_.push_back(zidong_->triggeredSignal.add([this] { autoFill(); }));
}

void StrengthenEquipPopuoView::bindControls() {
  name_ = ui_.need<TText>(top_, "name_txt");
  silver_ = ui_.need<TText>(top_, "glod_txt");
  ingots_ = ui_.need<TText>(top_, "money_txt");
  head_ = ui_.need<TPanel>(panel_, "head_panel");
  hp_ = ui_.need<TText>(panel_, "hp_txt");
  atk_ = ui_.need<TText>(panel_, "atk_txt");
  level1_ = ui_.need<TText>(panel_, "level1_txt");
  level2_ = ui_.need<TText>(panel_, "level2_txt");
  hpJia_ = ui_.need<TText>(panel_, "hpJia_txt");
  atkJia_ = ui_.need<TText>(panel_, "atkJia_txt");
  exp_ = ui_.need<TText>(panel_, "exp_txt");
  consume_ = ui_.need<TText>(panel_, "consume_txt");
  bar_ = ui_.need<TImage>(panel_, "nengliang_Image");
  items_ = ui_.need<TPanel>(panel_, "item_panel");
  vipPanel_ = ui_.need<TPanel>(panel_, "vipNum_panel");
  grey_ = ui_.need<TImage>(panel_, "huise_Image");
  return_ = ui_.need<TButton>(panel_, "return_btn");
  qianghua_ = ui_.need<TButton>(panel_, "qianghua_btn");
  zidong_ = ui_.need<TButton>(panel_, "zidong_btn");
  for (const auto& t : {level1_, level2_, hpJia_, atkJia_, hp_, atk_})
    if (t) t->isStop = true;
  if (bar_) barWidth_ = bar_->width();
}

void StrengthenEquipPopuoView::refreshSlots() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    EquipPtr e = i < selectArr_->size() ? std::dynamic_pointer_cast<EquipObject>((*selectArr_)[i]) : nullptr;
    slots_[i]->setEquip(e);
  }
  preview();
}

void StrengthenEquipPopuoView::pulse(const TTextPtr& t, bool on) {
  if (!t) return;
  const bool was = std::find(pulsing_.begin(), pulsing_.end(), t) != pulsing_.end();
  if (on && !was) {
    UtilsAlpha::getInstance().add(t);
    pulsing_.push_back(t);
  } else if (!on && was) {
    UtilsAlpha::getInstance().remove(t);
    std::erase(pulsing_, t);
    t->setAlpha(1);
  }
}

void StrengthenEquipPopuoView::preview() {
  if (closed_ || !panel_) return;
  StaticFunctionClass::getExpAndMoney(*selectArr_, dataObj_);
  if (consume_) consume_->setText(std::to_string(dataObj_.money));
  if (exp_) exp_->setText(std::to_string(dataObj_.exp));
  if (!equip_) return;
  const EquipObject& e = *equip_;
  // Not capped: the preview may read above the piece's maximum.
  level_ = StaticFunctionClass::getLevel(e.equipRank, e.level, e.currExp + dataObj_.exp);
  const bool gains = level_ > e.level;
  const bool hpGain = gains && e.hp > 0, atkGain = gains && e.atk > 0;
  if (gains) {
    if (level2_) level2_->setText(std::to_string(level_));
    if (hpJia_ && hpGain) hpJia_->setText("+" + std::to_string(hpAt(e, level_) - e.hp));
    if (atkJia_ && atkGain) atkJia_->setText("+" + std::to_string(atkAt(e, level_) - e.atk));
  } else if (level1_) {
    level1_->setText(std::to_string(e.level));
  }
  if (level1_) level1_->setVisible(!gains);
  const std::pair<TTextPtr, bool> shows[] = {{level2_, gains}, {hpJia_, hpGain}, {atkJia_, atkGain}};
  for (const auto& [t, on] : shows) {
    if (t) t->setVisible(on);
    pulse(t, on);
  }
  if (bar_ && barWidth_ > 0) {
    const double need = StaticFunctionClass::getUserConfigObj(e.equipRank, e.level + 1);
    double fraction = need > 0 ? (e.currExp + dataObj_.exp) / need : 1;
    fraction = std::clamp(fraction, 0.0, 1.0);
    bar_->setClipRect(engine::Rectangle{0, 0, static_cast<float>(barWidth_ * fraction / bar_->scaleX()),
                                        bar_->height() / bar_->scaleY()});
  }
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial7", 4);
}

void StrengthenEquipPopuoView::userInfo() {
  if (closed_) return;
  const auto user = player();
  if (name_) name_->setText(user ? user->uName : "");
  if (silver_) silver_->setText(std::to_string(user ? user->money2 : 0));
  if (ingots_) ingots_->setText(std::to_string(user ? user->money1 : 0));
  if (equip_ && hp_) hp_->setText(std::to_string(hpAt(*equip_, equip_->level)));
  if (equip_ && atk_) atk_->setText(std::to_string(atkAt(*equip_, equip_->level)));
}

void StrengthenEquipPopuoView::showVip() { vipNum_ = StrengthenSupport::showVip(vipPanel_, grey_); }

void StrengthenEquipPopuoView::tapSlot(const StrengView::ItemPtr& item) {
  if (static_cast<int>(selectArr_->size()) >= StrengProxy::getInstance().strengLeng) {
    openChooser();
    return;
  }
  std::erase(*selectArr_, item);
  refreshSlots();
}

void StrengthenEquipPopuoView::openChooser() {
  Payload data = Payload().withAny("equip", equip_).withAny("selectArr", selectArr_).withAny("returnFun", returnFun_);
  GameSignals::strengthenViewSignal.dispatch(Payload::named("streng_data_list_view").withAny("data", data));
}

void StrengthenEquipPopuoView::autoFill() {
  CDataModel::CopyList picked = StrengProxy::getInstance().getAutomaticallyAdd(equip_);
  if (picked.empty()) {
    StaticFunctionClass::promptMsg(kNoSpare);
    return;
  }
  *selectArr_ = std::move(picked);
  refreshSlots();
}

void StrengthenEquipPopuoView::strengthen() {
  if (!equip_) return StaticFunctionClass::promptMsg(kNoEquip);
  if (selectArr_->empty()) return StaticFunctionClass::promptMsg(kNoMaterial);
  const auto user = player();
  // The whole cost: the VIP share shown does not apply to equipment.
  if (dataObj_.money > (user ? user->money2 : 0)) return StaticFunctionClass::promptMsg(kNoSilver);
  const EquipObject& e = *equip_;
  if (e.level >= e.levelMax) return StaticFunctionClass::promptMsg(kTopLevel);
  std::weak_ptr<StrengthenEquipPopuoView> weak = std::static_pointer_cast<StrengthenEquipPopuoView>(shared_from_this());
  auto sendFun = [weak] {
    if (auto self = weak.lock()) self->send();
  };
  if (StaticFunctionClass::isExpOverflow(dataObj_.exp, e, dataObj_.dataItemId))
    return StaticFunctionClass::promptMsg(kOverflow, 1, "okno", sendFun);
  if (StaticFunctionClass::isSeniorStar(*selectArr_)) return StaticFunctionClass::promptMsg(kSenior, 1, "okno", sendFun);
  send();
}

void StrengthenEquipPopuoView::send() {
  if (closed_ || !equip_) return;
  std::weak_ptr<StrengthenEquipPopuoView> weak = std::static_pointer_cast<StrengthenEquipPopuoView>(shared_from_this());
  std::function<void()> done = [weak] {
    if (auto self = weak.lock()) self->strengthened();
  };
  Payload data = Payload()
                     .with("type", "upEquip")
                     .with("dataId", dataObj_.dataId)
                     .withAny("selectArr", selectArr_)
                     .withAny("returnFun", done);
  StrengProxy::getInstance().sendPreviewOrFruit(Payload().with("upCardId", equip_->id).withAny("data", data));
}

void StrengthenEquipPopuoView::strengthened() {
  if (closed_) return;
  std::weak_ptr<StrengthenEquipPopuoView> weak = std::static_pointer_cast<StrengthenEquipPopuoView>(shared_from_this());
  stage("qianghua2", true, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->stage("qianghua", false, [weak] {
      if (auto s = weak.lock()) s->finishSuccess();
    });
  });
}

// A set missing from the particle list skips its stage, so the screen still shows the result.
void StrengthenEquipPopuoView::stage(const char* set, bool travel, std::function<void()> next) {
  if (!panel_ || !head_) {
    next();
    return;
  }
  const engine::Point face{head_->x() + head_->wwidth / 2, head_->y() + head_->hheight / 2};
  const engine::Point from =
      travel && bar_ ? engine::Point{bar_->x() + barWidth_ / 2, bar_->y() + bar_->height() / 2} : face;
  StrengthenSupport::playStage(stages_, set, panel_.get(), from, face, std::move(next));
}

void StrengthenEquipPopuoView::finishSuccess() {
  if (closed_) return;
  selectArr_->clear();
  userInfo();
  if (face_) face_->commoneData();
  refreshSlots();
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial7", 5);
}

void StrengthenEquipPopuoView::goBack() {
  if (returnFun_) returnFun_();
  else GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
}

void StrengthenEquipPopuoView::close() {
  if (closeFun_) closeFun_();
}

std::string StrengthenEquipPopuoView::text(const char* name) const {
  for (const auto& p : {panel_, top_}) {
    if (auto t = p ? p->sonDisplayAs<TText>(name) : nullptr) return t->text();
  }
  return "";
}

bool StrengthenEquipPopuoView::shown(const char* name) const {
  auto o = panel_ ? panel_->sonDisplay(name) : nullptr;
  return o && o->visible();
}

void StrengthenEquipPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  for (const auto& t : pulsing_) UtilsAlpha::getInstance().remove(t);
  pulsing_.clear();
  stages_.stop();
  for (const auto& s : slots_) s->dispose();
  slots_.clear();
  StrengthenSupport::releaseRedraw(this);
  if (face_) face_->delPanel();
  face_.reset();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
