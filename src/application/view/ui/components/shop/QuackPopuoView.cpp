/*
 * Displays the fragment slots and the text that belongs to the tapped one. build collects the slot
 * panels, lays a shade under each and listens for taps; quackVisible then shows or hides each
 * slot's picture from the player's comma-separated counts. showSlot finds its text in two steps
 * through the shop proxy's table. The shade must be in place before visibility is set, because the
 * picture is looked up as child 1.
 */
#include "application/view/ui/components/shop/QuackPopuoView.h"

#include <cstdlib>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ShopProxy.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

// The whole payload is copied because returnFun is read from it only when the player goes back.
QuackPopuoView::QuackPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : PopupPanelView(name, std::move(host), args, "quack", nullptr), args_(args), delFun_(args.fn<void()>("close")) {
  setName("QuackPopuoView");
}

void QuackPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("jianghucard_panel");
  if (!panel_) return;
  addChild(panel_);
  quackPanel_ = ui_.need<TPanel>(panel_, "quack_panel");
  depict_ = ui_.need<TText>(panel_, "depict_txt");
  if (depict_) depict_->setWordWrap(true);
  // Children that are not panels are skipped, so a slot number counts panels in child order, not
  // children.
  if (quackPanel_)
    for (int i = 0; i < quackPanel_->numChildren(); ++i)
      if (auto slot = std::dynamic_pointer_cast<TPanel>(quackPanel_->getChildAt(i))) slots_.push_back(slot);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const TPanelPtr& slot = slots_[i];
    auto shade = engine::Quad::create(slot->wwidth, slot->hheight, 0x000000);
    shade->setAlpha(kSlotShade);
    // Laying the shade at 0 moves the slot's own first element to 1, the place quackVisible and
    // lit look at.
    slot->addChildAt(shade, 0);
    const int index = static_cast<int>(i);
    conns_.push_back(slot->addEventListener(engine::Event::TOUCH, [this, index, slot](engine::Event& e) {
      auto& touch = static_cast<engine::TouchEvent&>(e);
      // Only a touch that ends counts as a tap, so pressing a slot does not yet change the text.
      if (touch.getTouch(slot.get(), engine::TouchPhase::Ended)) showSlot(index);
    }));
  }
  quackVisible();
  // Before any tap the text is the entry under key "0".
  if (const auto& table = ShopProxy::getInstance().quackData(); table && depict_)
    depict_->setText(engine::readString(engine::readObject(*table, "depict"), "0"));
}

// Count i belongs to slot i: "2,0,1" lights slots 0 and 2 and leaves 1 dark. A slot past the end
// of the list, a count that is not a number, or a missing user also means dark.
void QuackPopuoView::quackVisible() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const std::vector<std::string> counts = user ? WidgetSupport::split(user->chip, ',') : std::vector<std::string>{};
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The slot's own first element, above the shade laid beneath it.
    if (slots_[i]->numChildren() < 2) continue;
    const bool held = i < counts.size() && std::atof(counts[i].c_str()) > 0;
    slots_[i]->getChildAt(1)->setVisible(held);
  }
}

// Reads the state back from the picture itself. A number out of range, or a slot holding fewer
// than two children, counts as unlit.
bool QuackPopuoView::lit(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size() || slots_[slot]->numChildren() < 2) return false;
  return slots_[static_cast<std::size_t>(slot)]->getChildAt(1)->visible();
}

// The slot number picks a key from "quack", and that key picks the text from "depict": with keys
// [5, 9], slot 1 shows the text under "9". A slot without a key leaves the current text alone.
void QuackPopuoView::showSlot(int slot) {
  if (closed_ || !depict_) return;
  const auto& table = ShopProxy::getInstance().quackData();
  if (!table) return;
  const nlohmann::json& keys = engine::readArray(*table, "quack");
  if (slot < 0 || static_cast<std::size_t>(slot) >= keys.size()) return;
  const std::string key = std::to_string(engine::asInt64(keys[static_cast<std::size_t>(slot)], 0));
  depict_->setText(engine::readString(engine::readObject(*table, "depict"), key.c_str()));
}

// The side button view is a shared single instance, so it is attached beside this popup and reset
// before the return button goes in. Clearing side_ first drops the connections of an earlier call.
void QuackPopuoView::initCommon() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  side_.clear();
  returnBtn_ = side->showCommon({"return2_btn", kSideRight, kSideTop});
  if (returnBtn_) side_.push_back(returnBtn_->triggeredSignal.add([this] { returnToShop(); }));
}

// The caller's way back travels in an inner payload under "data"; it is left out when the caller
// gave none, and the shop list opens either way.
void QuackPopuoView::returnToShop() {
  if (closed_) return;
  Payload data;
  if (auto back = args_.fn<void()>("returnFun")) data.withAny("returnFun", back);
  GameSignals::shopViewSignal.dispatch(Payload::named("shop_list_view").withAny("data", data));
}

// Runs the removal callable from the payload; without one, closing here does nothing.
void QuackPopuoView::close() {
  if (delFun_) delFun_();
}

void QuackPopuoView::clearPanel() {
  side_.clear();
  slots_.clear();
}

}  // namespace dorvane
