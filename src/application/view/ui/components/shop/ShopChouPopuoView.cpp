/*
 * Plays the reveal of a draw and lets the player draw again or leave. The drawn ids wait in
 * queue_, and each grid item passes through buildItem, moveToGrid and placed, where placed starts
 * the next one, so one item moves at a time. The animation callbacks hold weak references and the
 * generation number of their reveal, which stops a chain that a new reveal or closing has
 * overtaken. A reply to another draw replaces data_ and starts the same path over.
 */
#include "application/view/ui/components/shop/ShopChouPopuoView.h"

#include <algorithm>
#include <cmath>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MoveUtils.h"
#include "application/view/BottomManager.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr double kPulseSeconds = 0.5;

// Cards come first: the equipment array is read only when there are no cards, so a reply holding
// both shows just the cards.
std::deque<int> drawnIds(const nlohmann::json& data) {
  std::deque<int> ids;
  const nlohmann::json& cards = engine::readArray(data, "drawCard");
  const nlohmann::json& chosen = cards.empty() ? engine::readArray(data, "drawEquip") : cards;
  for (const auto& id : chosen) ids.push_back(engine::asInt(id));
  return ids;
}

// The qualified call goes straight to the Label version of setText, past any override in TText.
void setPlain(const TTextPtr& text, long long value) {
  if (text) text->engine::Label::setText(std::to_string(value));
}

}  // namespace

ShopChouPopuoView::ShopChouPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : PopupPanelView(name, std::move(host), args, "shopChou", nullptr), data_(args.plain()) {
  setName("ShopChouPopuoView");
}

// The order matters: the panels must exist before bindControls searches them, and the container
// before reveal, which gives up without it. The grid gaps are also set before reveal, since the
// moves it leads to use them.
void ShopChouPopuoView::build() {
  const GameConfig& config = GameConfig::getInstance();
  bgPanel_ = ui_.needPart<TPanel>("chouBg_panel");
  if (bgPanel_) {
    addChild(bgPanel_);
    const double s = StaticFunctionClass::adaptive(*bgPanel_, 1);
    // The panel's size is multiplied by the returned scale, so the centring uses the size as
    // drawn.
    bgPanel_->setX((static_cast<float>(config.stageFullWidth) - bgPanel_->wwidth * static_cast<float>(s)) / 2);
    bgPanel_->setY((static_cast<float>(config.stageFullHeight) - bgPanel_->hheight * static_cast<float>(s)) / 2);
  }
  topPanel_ = ui_.needPart<TPanel>("shopChouTop_panel");
  if (topPanel_) {
    addChild(topPanel_);
    StaticFunctionClass::adaptive(*topPanel_, 2);
  }
  panel_ = ui_.needPart<TPanel>("shopChou_panel");
  if (panel_) {
    addChild(panel_);
    const double s = StaticFunctionClass::adaptive(*panel_, 2);
    float y = static_cast<float>(config.stageFullHeight) / 2 - panel_->hheight * static_cast<float>(s) / 2;
    // 返回 and 再抽一次 rest above the bottom bar, not half under it.
    const auto& bar = BottomManager::getInstance();
    // Centred, but raised if the bottom edge would pass the top of a visible bar. On a stage 1200
    // high, a panel drawn 700 high starts at 250; with the bar at 900 it moves up to 200.
    if (bar.stage() && bar.visible()) y = std::min(y, bar.y() - panel_->hheight * static_cast<float>(s));
    panel_->setY(y);
  }
  bindControls();
  const double s = kGridScale;
  // Five columns leave six gaps and two rows leave three, counting the outer edges. With items 130
  // wide, a stage 680 wide would give (680 - 650) / 6 = 5 points across.
  gx_ = static_cast<float>((config.stageWidth - kColumns * ShopOneCardView::kWidth * s) / 6);
  gy_ = static_cast<float>((kAreaHeight - 2 * ShopOneCardView::kHeight * s) / 3);
  container_ = std::make_shared<engine::Sprite>();
  container_->setName("items");
  container_->setY(kContainerY);
  if (panel_) panel_->addChild(container_);
  if (light_) pulse_.start(light_, kPulseSeconds);
  reveal();
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial3", 2);
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    // The user object keeps this hook, so it refers to the view weakly and does nothing once the
    // view is gone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<ShopChouPopuoView>(weak.lock())) self->refreshMoney();
    };
  }
  refreshMoney();
}

void ShopChouPopuoView::bindControls() {
  light_ = ui_.need<TImage>(bgPanel_, "light_Image");
  silverTxt_ = ui_.need<TText>(topPanel_, "money1_txt");
  ingotTxt_ = ui_.need<TText>(topPanel_, "money2_txt");
  returnBtn_ = ui_.need<TButton>(panel_, "return_btn");
  againBtn_ = ui_.need<TButton>(panel_, "two_btn");
  if (returnBtn_) conns_.push_back(returnBtn_->triggeredSignal.add([this] { returnToShop(); }));
  if (againBtn_) conns_.push_back(againBtn_->triggeredSignal.add([this] { drawAgain(); }));
}

// Raising the generation first disarms the callbacks of a reveal still running; then its items go
// and the queue is refilled. A single id grows to full size with no follow-up step, while several
// start the chain with the first.
void ShopChouPopuoView::reveal() {
  if (closed_ || !container_) return;
  ++generation_;
  container_->removeChildren(0, -1, true);
  queue_ = drawnIds(data_);
  count_ = 0;
  if (queue_.empty()) {
    // Nothing was drawn: nothing to wait for.
    isReturn_ = true;
    return;
  }
  const int first = queue_.front();
  queue_.pop_front();
  if (queue_.empty()) {
    buildItem(first, 1.0f, false);
    isReturn_ = true;
  } else {
    buildItem(first, static_cast<float>(kGridScale), true);
  }
}

// An id is tried as a card first and taken as equipment only if no card has it. returnTab_ is
// overwritten for every item, so the last one built decides the tab. count_ goes up before the
// animation, as moveToGrid derives the cell from it.
void ShopChouPopuoView::buildItem(int id, float targetScale, bool grid) {
  ++count_;
  auto view = std::make_shared<ShopOneCardView>();
  container_->addChild(view);
  if (auto card = CardProxy::getInstance().getCard(id)) {
    view->setCard(std::move(card));
    returnTab_ = 0;
  } else {
    view->setEquip(EquipProxy::getInstance().getEquip(id));
    returnTab_ = 1;
  }
  // With the pivot in the middle the item grows evenly about its centre, and the positions set
  // here and in moveToGrid are centre points.
  view->setPivotX(ShopOneCardView::kWidth / 2);
  view->setPivotY(ShopOneCardView::kHeight / 2);
  view->setPosition(static_cast<float>(GameConfig::getInstance().stageWidth) / 2, kAreaHeight / 2);
  view->setScale(kStartScale);
  // Stays empty for a single item, which therefore remains in the middle.
  std::function<void()> next;
  if (grid) {
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    std::weak_ptr<ShopOneCardView> item = view;
    const int generation = generation_;
    next = [weak, item, generation] {
      auto self = std::static_pointer_cast<ShopChouPopuoView>(weak.lock());
      auto v = item.lock();
      if (self && v && !self->closed_ && self->generation_ == generation) self->moveToGrid(v);
    };
  }
  MoveUtils::scaleTo(view, kScaleSeconds, targetScale, std::move(next));
}

// The cell comes from the 1-based count_, which still belongs to this item because the next is not
// built until it is placed. The fifth item has remainder 0 and is put in column 5, row 0; the
// seventh goes to column 2, row 1. With a gap of 5 and a width of 130, column 2 has its centre at
// 5 * 2 + 130 * 1.5 = 205.
void ShopChouPopuoView::moveToGrid(const ShopOneCardViewPtr& view) {
  const int column = count_ % kColumns == 0 ? kColumns : count_ % kColumns;
  const int row = (count_ - 1) / kColumns;
  const float w = ShopOneCardView::kWidth * view->scaleX();
  const float h = ShopOneCardView::kHeight * view->scaleY();
  const float x = gx_ * static_cast<float>(column) + w * (static_cast<float>(column) - 0.5f);
  const float y = gy_ * static_cast<float>(row + 1) + h * (static_cast<float>(row) + 0.5f);
  // The item takes no touches while it travels; placed turns them on again.
  view->setTouchable(false);
  std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
  std::weak_ptr<ShopOneCardView> item = view;
  const int generation = generation_;
  MoveUtils::startMove(view, kMoveSeconds, x, y, [weak, item, generation] {
    auto self = std::static_pointer_cast<ShopChouPopuoView>(weak.lock());
    auto v = item.lock();
    if (self && v && !self->closed_ && self->generation_ == generation) self->placed(v);
  });
}

// Either continues the chain with the next id or, when the queue is empty, opens the way back.
void ShopChouPopuoView::placed(const ShopOneCardViewPtr& view) {
  view->setTouchable(true);
  if (queue_.empty()) {
    isReturn_ = true;
    return;
  }
  const int next = queue_.front();
  queue_.pop_front();
  buildItem(next, static_cast<float>(kGridScale), true);
}

void ShopChouPopuoView::returnToShop() {
  if (closed_ || !isReturn_) return;
  std::string name = engine::readString(data_, "name");
  // A draw that named no screen (the draw-count popup) returns to the shop list.
  if (name.empty()) name = "shop_list_view";
  GameSignals::shopViewSignal.dispatch(Payload::named(name).with("data", {{"index", returnTab_}}));
}

// The goods id, type and screen name come from the last reply. Nothing is sent if the goods are
// unknown or canPay refuses.
void ShopChouPopuoView::drawAgain() {
  if (closed_) return;
  const auto goods = GoodsProxy::getInstance().getGoods(engine::readInt(data_, "goodId"));
  if (!goods || !ShopProxy::canPay(*goods, true)) return;
  std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
  ShopProxy::getInstance().sendChou(goods->goodsId, 1, engine::readInt(data_, "type"), engine::readString(data_, "name"),
                                    [weak](const json& reply) {
                                      auto self = std::static_pointer_cast<ShopChouPopuoView>(weak.lock());
                                      if (!self || self->closed_) return;
                                      // The data is replaced whole, so this reply must again carry
                                      // "goodId", "type" and "name" for the next draw and for the
                                      // way back.
                                      self->data_ = reply;
                                      self->reveal();
                                    });
}

// The fields cross over: the control money1_txt receives money2, and money2_txt receives money1.
void ShopChouPopuoView::refreshMoney() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  setPlain(silverTxt_, user->money2);
  setPlain(ingotTxt_, user->money1);
}

// The raised generation makes pending animation callbacks do nothing, and without a container
// reveal returns at once.
void ShopChouPopuoView::clearPanel() {
  ++generation_;
  pulse_.dispose();
  container_.reset();
}

}  // namespace dorvane
