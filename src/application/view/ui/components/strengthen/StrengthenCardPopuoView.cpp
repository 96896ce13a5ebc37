#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/utils/effect/UtilsAlpha.h"
#include "application/view/ui/components/strengthen/StrengthenSupport.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr float kFaceWidth = 354;

std::shared_ptr<UserObject> player() { return AppModelList::getInstance().cdataModel().userObject; }

CardPtr heroOf(const Payload& args) {
  if (auto c = args.shared<CardObject>("card")) return c;
  // A caller that names the hero by its owned id.
  const double id = engine::readDouble(args.value("card"), "id");
  return id > 0 ? AppModelList::getInstance().cdataModel().getCard(id) : nullptr;
}

}  // namespace

StrengthenCardPopuoView::StrengthenCardPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                 const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      card_(heroOf(args)),
      selectArr_(args.shared<CDataModel::CopyList>("selectArr")),
      returnFun_(args.fn<void()>("returnFun")),
      closeFun_(args.fn<void()>("close")) {
  setName("StrengthenCardPopuoView");
  if (!selectArr_) selectArr_ = std::make_shared<CDataModel::CopyList>();
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

StrengthenCardPopuoView::~StrengthenCardPopuoView() = default;

void StrengthenCardPopuoView::build() {
  built_ = true;
  added_.disconnect();
  top_ = ui_.needPart<TPanel>("strengthTop_panel");
  panel_ = ui_.needPart<TPanel>("biaoshiStrengthen_panel");
  if (!top_ || !panel_) return;
  addChild(panel_);
  addChild(top_);
  StaticFunctionClass::adaptive(*top_, 2);
  StaticFunctionClass::adaptive(*panel_, 2);
  bindControls();
  if (card_ && head_) {
    faceHost_ = engine::Sprite::create();
    faceHost_->setName("face");
    head_->addChild(faceHost_);
    face_ = CardImgView::create(faceHost_, card_, 0, true);
    // The face fills the head panel's width, whatever its own size.
    const float own = face_ && face_->width() > 0 ? face_->width() : kFaceWidth;
    faceHost_->setScale(head_->wwidth / own);
  }
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial6", 2);
  for (int i = 0; i < StrengProxy::getInstance().strengLeng; ++i) {
    auto slot = std::make_shared<StrengView>();
    slot->setX(static_cast<float>(i) * kSlotPitch);
    slot->changeFun = [this](const StrengView::ItemPtr& item) { tapSlot(item); };
    slot->selectFun = [this] { openChooser(); };
    if (items_) items_->addChild(slot);
    slots_.push_back(slot);
  }
  refreshSlots();
  StrengthenSupport::holdRedraw(std::static_pointer_cast<StrengthenCardPopuoView>(shared_from_this()));
  userInfo();
  if (face_) face_->commoneData();
  showVip();
  if (return_) conns_.push_back(return_->triggeredSignal.add([this] { goBack(); }));
  if (qianghua_) conns_.push_back(qianghua_->triggeredSignal.add([this] { strengthen(); }));
  if (zidong_) conns_.push_back(zidong_->triggeredSignal.add([this] { autoFill(); }));
}

void StrengthenCardPopuoView::bindControls() {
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
  skill1_ = ui_.need<TText>(panel_, "skillName1_txt");
  skill2_ = ui_.need<TText>(panel_, "skillName2_txt");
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

void StrengthenCardPopuoView::refreshSlots() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    CardPtr c = i < selectArr_->size() ? std::dynamic_pointer_cast<CardObject>((*selectArr_)[i]) : nullptr;
    slots_[i]->setCard(c);
  }
  preview();
}

void StrengthenCardPopuoView::pulse(const TTextPtr& t, bool on) {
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

void StrengthenCardPopuoView::preview() {
  if (closed_ || !panel_) return;
  StaticFunctionClass::getExpAndMoney(*selectArr_, dataObj_);
  if (consume_) consume_->setText(std::to_string(dataObj_.money));
  if (exp_) exp_->setText(std::to_string(dataObj_.exp));
  if (!card_) return;
  const CardObject& c = *card_;
  level_ = StaticFunctionClass::getLevel(c.cardRank, c.level, c.currExp + dataObj_.exp);
  const bool gains = level_ > c.level;
  if (gains) {
    level_ = std::min(level_, c.levelBaseMax + c.upgradeCaps * 5);
    if (level2_) level2_->setText(std::to_string(level_));
    if (hpJia_) hpJia_->setText("+" + std::to_string(StaticFunctionClass::getHP(level_, c.hpBase, c.hpUpgrade) - c.hp));
    if (atkJia_)
      atkJia_->setText("+" + std::to_string(StaticFunctionClass::getATK(level_, c.atkBase, c.atkUpgrade) - c.atk));
  } else if (level1_) {
    level1_->setText(std::to_string(c.level));
  }
  if (level1_) level1_->setVisible(!gains);
  for (const auto& t : {level2_, hpJia_, atkJia_}) {
    if (t) t->setVisible(gains);
    pulse(t, gains);
  }
  if (bar_ && barWidth_ > 0) {
    const double need = StaticFunctionClass::getUserConfigObj(c.cardRank, c.level + 1);
    double fraction = need > 0 ? (c.currExp + dataObj_.exp) / need : 1;
    fraction = std::clamp(fraction, 0.0, 1.0);
    bar_->setClipRect(engine::Rectangle{0, 0, static_cast<float>(barWidth_ * fraction / bar_->scaleX()),
                                        bar_->height() / bar_->scaleY()});
  }
  const auto skills = StaticFunctionClass::getSkillName(c.cardSkills, c.level, level_);
  const TTextPtr texts[] = {skill1_, skill2_};
  for (int k = 0; k < 2; ++k) {
    const TTextPtr& t = texts[k];
    if (!t) continue;
    const auto it = skills.find("skill" + std::to_string(k + 1));
    const bool has = it != skills.end();
    t->setText(has ? engine::readString(*it, "name") : "");
    pulse(t, has && engine::readInt(*it, "state") == 1);
  }
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial6", 3);
}

void StrengthenCardPopuoView::userInfo() {
  if (closed_) return;
  const auto user = player();
  if (name_) name_->setText(user ? user->uName : "");
  if (silver_) silver_->setText(std::to_string(user ? user->money2 : 0));
  if (ingots_) ingots_->setText(std::to_string(user ? user->money1 : 0));
  if (card_ && hp_) hp_->setText(std::to_string(card_->hp));
  if (card_ && atk_) atk_->setText(std::to_string(card_->atk));
}

void StrengthenCardPopuoView::showVip() { vipNum_ = StrengthenSupport::showVip(vipPanel_, grey_); }

void StrengthenCardPopuoView::tapSlot(const StrengView::ItemPtr& item) {
  const int limit = StrengProxy::getInstance().strengLeng;
  if (static_cast<int>(selectArr_->size()) >= limit) {
    openChooser();
    return;
  }
  std::erase(*selectArr_, item);
  refreshSlots();
}

void StrengthenCardPopuoView::openChooser() {
  Payload data = Payload().withAny("card", card_).withAny("selectArr", selectArr_).withAny("returnFun", returnFun_);
  GameSignals::strengthenViewSignal.dispatch(Payload::named("streng_data_list_view").withAny("data", data));
}

void StrengthenCardPopuoView::autoFill() {
  CDataModel::CopyList picked = StrengProxy::getInstance().getAutomaticallyAdd(card_);
  if (picked.empty()) {
    StaticFunctionClass::promptMsg(kNoSpare);
    return;
  }
  *selectArr_ = std::move(picked);
  refreshSlots();
}

void StrengthenCardPopuoView::strengthen() {
  if (!card_) return StaticFunctionClass::promptMsg(kNoHero);
  if (selectArr_->empty()) return StaticFunctionClass::promptMsg(kNoMaterial);
  const auto user = player();
  const long long silver = user ? user->money2 : 0;
  // Exact: the discounted cost may have a fraction.
  if (static_cast<long long>(dataObj_.money) * vipNum_ > silver * 100) return StaticFunctionClass::promptMsg(kNoSilver);
  const CardObject& c = *card_;
  if (c.level >= c.levelBaseMax + c.levelUpgradeMax * 5) return StaticFunctionClass::promptMsg(kTopLevel);
  int sameCard = 0;
  for (const auto& m : *selectArr_)
    if (auto mc = std::dynamic_pointer_cast<CardObject>(m); mc && mc->cardId == c.cardId) ++sameCard;
  if (c.level >= c.levelBaseMax + c.upgradeCaps * 5 + 5 * sameCard) return StaticFunctionClass::promptMsg(kCapLevel);
  std::weak_ptr<StrengthenCardPopuoView> weak = std::static_pointer_cast<StrengthenCardPopuoView>(shared_from_this());
  auto sendFun = [weak] {
    if (auto self = weak.lock()) self->send();
  };
  if (StaticFunctionClass::isExpOverflow(dataObj_.exp, c, dataObj_.dataItemId))
    return StaticFunctionClass::promptMsg(kOverflow, 1, "okno", sendFun);
  if (StaticFunctionClass::isSeniorStar(*selectArr_)) return StaticFunctionClass::promptMsg(kSenior, 1, "okno", sendFun);
  send();
}

void StrengthenCardPopuoView::send() {
  if (closed_ || !card_) return;
  std::weak_ptr<StrengthenCardPopuoView> weak = std::static_pointer_cast<StrengthenCardPopuoView>(shared_from_this());
  std::function<void()> done = [weak] {
    if (auto self = weak.lock()) self->strengthened();
  };
  Payload data = Payload()
                     .with("type", "upBiaoshi")
                     .with("dataId", dataObj_.dataId)
                     .withAny("selectArr", selectArr_)
                     .withAny("returnFun", done);
  StrengProxy::getInstance().sendPreviewOrFruit(Payload().with("upCardId", card_->id).withAny("data", data));
}

void StrengthenCardPopuoView::strengthened() {
  if (closed_) return;
  std::weak_ptr<StrengthenCardPopuoView> weak = std::static_pointer_cast<StrengthenCardPopuoView>(shared_from_this());
  stage("qianghua2", true, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->stage("qianghua", false, [weak] {
      if (auto s = weak.lock()) s->finishSuccess();
    });
  });
}

// A set missing from the particle list skips its stage, so the screen still shows the result.
void StrengthenCardPopuoView::stage(const char* set, bool travel, std::function<void()> next) {
  if (!panel_ || !head_) {
    next();
    return;
  }
  const engine::Point face{head_->x() + head_->wwidth / 2, head_->y() + head_->hheight / 2};
  const engine::Point from =
      travel && bar_ ? engine::Point{bar_->x() + barWidth_ / 2, bar_->y() + bar_->height() / 2} : face;
  StrengthenSupport::playStage(stages_, set, panel_.get(), from, face, std::move(next));
}

void StrengthenCardPopuoView::finishSuccess() {
  if (closed_) return;
  selectArr_->clear();
  userInfo();
  if (face_) face_->commoneData();
  refreshSlots();
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial6", 4);
}

void StrengthenCardPopuoView::goBack() {
  if (returnFun_) returnFun_();
  else GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
}

void StrengthenCardPopuoView::close() {
  if (closeFun_) closeFun_();
}

std::string StrengthenCardPopuoView::text(const char* name) const {
  for (const auto& p : {panel_, top_}) {
    if (auto t = p ? p->sonDisplayAs<TText>(name) : nullptr) return t->text();
  }
  return "";
}

bool StrengthenCardPopuoView::shown(const char* name) const {
  auto o = panel_ ? panel_->sonDisplay(name) : nullptr;
  return o && o->visible();
}

void StrengthenCardPopuoView::delPanel() {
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
