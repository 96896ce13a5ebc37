/*
 * Runs the map list screen: paging between maps, the level, exp and vit bars, the map's fame, and
 * the buttons for buying vit and for the fame rewards. build runs when the view first reaches the
 * stage, finds the widgets and draws the saved map. The arrows change index_ and call page, which
 * corrects it and lets showMap write it to BrightProxy and signal a new background. Changes of the
 * player's data come back through the user's reBound hook to updataInfo; build sets that hook and
 * delPanel takes it away.
 */
#include "application/view/ui/components/bright/BrightListPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/BrightProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/FamouProxy.h"
#include "application/model/VitProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

// "a/b", built by append (gcc 12 warns falsely on string + literal at -O2).
std::string ratio(int a, int b) {
  std::string text = std::to_string(a);
  text.push_back('/');
  text.append(std::to_string(b));
  return text;
}

// Looked up at each use rather than kept; the callers check for null before they read from it.
std::shared_ptr<UserObject> player() { return AppModelList::getInstance().cdataModel().userObject; }

void openRecharge() { GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view")); }

}  // namespace

// A type of its own rather than a lambda, so that delPanel can recognise the hook inside the
// std::function. It does nothing once the view is gone.
void BrightListPopuoView::Refresh::operator()() const {
  if (auto self = std::static_pointer_cast<BrightListPopuoView>(view.lock())) self->updataInfo();
}

BrightListPopuoView::BrightListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                         const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      delFun_(args.fn<void()>("close")),
      pointId_(engine::readInt(args.plain(), "pointId")) {
  setName("BrightListPopuoView");
  mapArr_ = BrightProxy::getInstance().getbrightList();
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // The event must be for this view itself, and built_ keeps the panel from being built twice.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void BrightListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const auto& config = GameConfig::getInstance();
  panel_ = ui_.needPart<TPanel>("bright_panel");
  left_ = ui_.needPart<TButton>("left_btn");
  right_ = ui_.needPart<TButton>("right_btn");
  if (panel_) {
    StaticFunctionClass::adaptive(*panel_, 2);
    addChild(panel_);
  }
  for (const auto& arrow : {left_, right_}) {
    if (!arrow) continue;
    // Placed once on the display list, where the layout's own place has been taken.
    addChild(arrow);
    // Scaled before the height is read for centring: a stage 1000 high and an arrow 100 high give
    // a Y of 450.
    StaticFunctionClass::adaptive(*arrow, 2);
    arrow->setY((static_cast<float>(config.stageFullHeight) - arrow->height()) / 2);
  }
  if (left_) left_->setX(0);
  if (right_) right_->setX(static_cast<float>(config.stageFullWidth) - right_->width());
  level_ = ui_.need<TText>(panel_, "level_txt");
  exp_ = ui_.need<TText>(panel_, "exp_txt");
  expBar_ = ui_.need<TImage>(panel_, "exp_Image");
  vit_ = ui_.need<TText>(panel_, "vit_txt");
  vitBar_ = ui_.need<TImage>(panel_, "vit_Image");
  fame_ = ui_.need<TText>(panel_, "fame_txt");
  namePanel_ = ui_.need<TPanel>(panel_, "name_panel");
  vitBtn_ = ui_.need<TButton>(panel_, "vit_btn");
  awardBtn_ = ui_.need<TButton>(panel_, "award_btn");

  // A saved index past a list that shrank shows the last map.
  index_ = std::clamp(BrightProxy::getInstance().mapIdex(), 0, std::max(0, static_cast<int>(mapArr_.size()) - 1));
  page();
  // page returns before showMap when the list is empty; this call still draws the title in that
  // case.
  showTitle();
  if (pointId_ > 0) GameSignals::brightBottomViewSignal.dispatch(false, pointId_);
  auto& tutorial = TutorialEventManager::getInstance();
  tutorial.WaitEventActionCallback("tutorial2", 1);
  tutorial.WaitEventActionCallback("tutorial5", 1);
  tutorial.WaitEventActionCallback("tutorial6", 5);
  tutorial.WaitEventActionCallback("tutorial7", 6);
  // The hook holds a weak pointer, so the user object does not keep the view alive. It is set once
  // the widgets are in place, and the call below makes the first drawing.
  if (auto user = player()) user->reBound = Refresh{weak_from_this()};
  updataInfo();
  if (left_) conns_.push_back(left_->triggeredSignal.add([this] { prevMap(); }));
  if (right_) conns_.push_back(right_->triggeredSignal.add([this] { nextMap(); }));
  if (vitBtn_) conns_.push_back(vitBtn_->triggeredSignal.add([this] { buyVit(); }));
  if (awardBtn_) conns_.push_back(awardBtn_->triggeredSignal.add([this] { showFameRewards(); }));
}

void BrightListPopuoView::updataInfo() {
  if (closed_ || !panel_) return;
  auto user = player();
  if (!user) return;
  const auto& config = GameConfig::getInstance();
  const int level = user->level();
  // The exp needed to leave a level stands in the row of the next one.
  auto nextRow = config.getUserConfigObj(level + 1);
  if (!nextRow || nextRow->userExp <= 0) {
    // The table's last level has no row above it: the bar stands full.
    expFill_ = 1;
    if (exp_) exp_->setText(kTopLevel);
  } else {
    const int need = nextRow->userExp;
    const double fraction = StaticFunctionClass::getLevelExp(user->exp, level + 1);
    // The text is worked back from the fraction: 0.25 of a need of 200 shows "50/200". The cast
    // cuts decimals off, so 199.8 shows as 199, and a negative value shows as 0.
    const double shown = fraction * need;
    const int whole = shown > 0 ? static_cast<int>(shown) : 0;
    // The bar is held between empty and full, while the text above keeps the unclamped value.
    expFill_ = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    if (exp_) exp_->setText(ratio(whole, need));
  }
  if (expBar_) expBar_->setMaskWidth(expFill_);
  // A maximum of 0 would divide by zero, so the bar is empty then. With 150 of 120 the bar stands
  // full and the text still reads "150/120".
  vitFill_ = user->vit > 0 ? std::clamp(static_cast<float>(user->currVit) / static_cast<float>(user->vit), 0.0f, 1.0f)
                           : 0.0f;
  if (vitBar_) vitBar_->setMaskWidth(vitFill_);
  if (vit_) vit_->setText(ratio(user->currVit, user->vit));
  if (level_) level_->setText(std::string("LV.").append(std::to_string(level)));
}

void BrightListPopuoView::page() {
  const int last = static_cast<int>(mapArr_.size()) - 1;
  // A step left of the first map comes here as -1. It is put back to 0 without a redraw, as the
  // map on screen has not changed.
  if (index_ < 0 || last < 0) {
    index_ = 0;
    return;
  }
  // The same at the other end: with five maps, a step to index 5 returns to 4 and nothing is
  // redrawn.
  if (index_ > last) {
    index_ = last;
    return;
  }
  if (index_ == 0) {
    if (left_) left_->changeBtn(false);
    if (right_) right_->changeBtn(true);
  } else if (index_ == last) {
    if (left_) left_->changeBtn(true);
    if (right_) right_->changeBtn(false);
  } else {
    if (left_) left_->changeBtn(true);
    if (right_) right_->changeBtn(true);
  }
  showMap(index_);
}

void BrightListPopuoView::showMap(int index) {
  const auto& map = mapArr_[static_cast<std::size_t>(index)];
  auto& bright = BrightProxy::getInstance();
  // On opening, the index normally equals the saved one and no background is asked for. A
  // difference means a page turn, or a saved index that build had to pull back into the list.
  if (index != bright.mapIdex()) {
    // Stored before the signal goes out, so its listeners already find the new index in the proxy.
    bright.setMapIdex(index);
    if (map)
      GameSignals::brightBgViewSignal.dispatch(Payload().with("name", map->mapBg).with("mapId", map->mapId));
  }
  // An empty slot in the list shows "0/0".
  const auto fame = map ? bright.getMapfame(map->mapId) : std::pair<int, int>{0, 0};
  // Kept for showFameRewards, which sends it along with its request.
  famou_ = fame.first;
  if (fame_) fame_->setText(ratio(fame.first, fame.second));
  showTitle();
}

void BrightListPopuoView::showTitle() {
  if (!namePanel_) return;
  // The old title goes first, so when any step below finds nothing the place stays empty rather
  // than naming another map.
  namePanel_->removeChildren(0, -1, true);
  auto map = BrightProxy::getInstance().getFirstMap();
  if (!map) return;
  // The map's icon id leads to an image row, and that row's name is the name of the UI piece to
  // create.
  auto row = GameConfig::getInstance().getImgObj(map->mapIcon);
  if (!row) return;
  const std::string name = engine::readString(*row, "name", "");
  auto button = UIMediator::getInstance().instanceUI(name);
  if (!button) {
    ui_.reportMissing(name);
    return;
  }
  // A picture of the map's name: it takes no taps.
  button->setTouchable(false);
  namePanel_->addChild(button);
}

engine::DisplayObjectPtr BrightListPopuoView::title() const {
  return namePanel_ && namePanel_->numChildren() > 0 ? namePanel_->getChildAt(0) : nullptr;
}

std::string BrightListPopuoView::text(const std::string& control) const {
  // A missing panel or control gives an empty string, not an error.
  auto t = panel_ ? panel_->sonDisplayAs<TText>(control) : nullptr;
  return t ? t->text() : std::string();
}

float BrightListPopuoView::expFill() const { return expFill_; }
float BrightListPopuoView::vitFill() const { return vitFill_; }

void BrightListPopuoView::prevMap() {
  if (closed_) return;
  // The index may step outside the list here; page brings it back.
  --index_;
  page();
}

void BrightListPopuoView::nextMap() {
  if (closed_) return;
  ++index_;
  page();
}

void BrightListPopuoView::buyVit() {
  if (closed_) return;
  auto user = player();
  if (!user) return;
  // At or above the maximum nothing is offered.
  if (user->currVit >= user->vit) {
    StaticFunctionClass::promptMsg("您的体力已达到上限！", 2, "ok");
    return;
  }
  const auto* rules = GameConfig::getInstance().initSystemInfo.get();
  // The price depends on how often the player has already bought.
  money_ = StaticFunctionClass::getVitPrice(user->buyVitNum);
  std::string html = "<font color='#ffffff'>购买[";
  html.append(std::to_string(rules ? rules->vitBuyAdd : 0));
  html.append("点体力]需要花费</font><font color='#F371FF'>");
  html.append(std::to_string(money_));
  html.append("</font><font color='#ffffff'>个元宝！</font>");
  // The callback compares against the price the prompt showed, even if money_ is worked out anew
  // meanwhile.
  const int price = money_;
  std::weak_ptr<UserObject> weakUser = user;
  StaticFunctionClass::promptMsg(
      html, 2, "oknore",
      [weakUser, price] {
        auto buyer = weakUser.lock();
        // The prompt may outlast the player it was opened for; when the user is gone or replaced,
        // nothing is bought. The callback does not use this view, so it may be closed by then.
        if (!buyer || buyer != player()) return;
        // Too little money leads to a second prompt, which is given openRecharge.
        if (buyer->money1 < price) {
          StaticFunctionClass::promptMsg("元宝不足，是否再去购买点？", 2, "nore", nullptr, nullptr, openRecharge);
          return;
        }
        VitProxy::getInstance().sendBuyVit();
      },
      nullptr, openRecharge, true);
}

void BrightListPopuoView::showFameRewards() {
  if (closed_) return;
  FamouProxy::getInstance().sendGetFamouArr(Payload().with("famou", famou_));
}

void BrightListPopuoView::delPanel() {
  if (closed_) return;
  // Set first, so the handlers and updataInfo turn back at their own checks from here on.
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  // The hook is removed only if it is this view's own, since another view may have set its hook on
  // the same user in the meantime.
  if (auto user = player())
    if (const auto* f = user->reBound.target<Refresh>(); f && f->view.lock().get() == this) user->reBound = nullptr;
  removeChildren(0, -1, true);
}

}  // namespace dorvane
