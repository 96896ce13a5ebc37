/*
 * Offers a prayer whose price depends on how many have been made, and redraws that price after
 * each success. A tap goes to tapPray, which checks the user's money and asks for confirmation
 * when count_ is above zero; pray sends the request and prayed takes in the result. count_ starts
 * from OpenServiceProxy's wealthIndex and drives both the price and the layout of the ingot and
 * text.
 */
#include "application/view/ui/components/activity/WealthActivityPopuoView.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/OpenServiceProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/FontAward.h"
#include "application/vo/object/UserObject.h"
#include "engine/event/Event.h"

namespace dorvane {

WealthActivityPopuoView::WealthActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                 const Payload& args)
    : FeatureSubView(name, std::move(host), args), count_(OpenServiceProxy::getInstance().wealthIndex()) {
  setName("WealthActivityPopuoView");
  build();
}

void WealthActivityPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("game1006_panel");
  if (!panel_) return;
  addChild(panel_);
  wealth_ = ui_.need<TButton>(panel_, "wealth_btn");
  glod_ = ui_.need<TText>(panel_, "glod_txt");
  yuanbao_ = ui_.need<engine::DisplayObject>(panel_, "yuanbao.png");
  if (wealth_) conns_.push_back(wealth_->triggeredSignal.add([this] { tapPray(); }));
  // Layout controls take their layout place when they first reach the stage: the ingot's x is
  // known from then, and the price is drawn against it.
  // The price text comes after the ingot in the layout, so both are placed when it arrives.
  if (yuanbao_ && glod_ && !glod_->stage()) {
    conns_.push_back(glod_->addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
      // Reacts only to the text's own arrival, and only once; a second run would read an x that
      // drawPrice has already shifted.
      if (e.target() != glod_.get() || placed_) return;
      placed_ = true;
      ingotX_ = yuanbao_->x();
      drawPrice();
    }));
  } else if (yuanbao_) {
    placed_ = true;
    ingotX_ = yuanbao_->x();
  }
  // Fills in the text at once. If the ingot is not placed yet, ingotX_ is still 0 and the stage
  // handler draws again with the real x.
  drawPrice();
}

int WealthActivityPopuoView::price() const { return OpenServiceProxy::wealthPrice(count_); }

// Positions are computed from ingotX_, not from the current x, so repeated draws do not add up.
// With ingotX_ = 100 and an ingot 40 wide, the paid ingot moves to 170 and the text to 170 + 40 +
// 10 = 220; when free they are at 100 and 150.
void WealthActivityPopuoView::drawPrice() {
  if (closed_ || !glod_) return;
  if (count_ > 0) {
    if (yuanbao_) yuanbao_->setX(ingotX_ + kPaidShift);
    glod_->setText(std::to_string(price()));
  } else {
    if (yuanbao_) yuanbao_->setX(ingotX_);
    glod_->setText(kFree);
  }
  if (yuanbao_) glod_->setX(yuanbao_->x() + yuanbao_->width() + kTextGap);
}

void WealthActivityPopuoView::tapPray() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int k = price();
  // A missing user object is handled like too little money and gets the same recharge prompt.
  if (!user || user->money1 < k) {
    StaticFunctionClass::promptYuanBao(kShort);
    return;
  }
  if (count_ > 0) {
    // The prompt may be answered after the panel has gone, so it holds the panel weakly and the
    // answer then does nothing.
    std::weak_ptr<WealthActivityPopuoView> weak = std::static_pointer_cast<WealthActivityPopuoView>(shared_from_this());
    StaticFunctionClass::promptMsg("是否花费<font color='#F371FF'>" + std::to_string(k) + "</font>元宝进行拜财神？", 2,
                                   "okno",
                                   [weak] {
                                     if (auto self = weak.lock()) self->pray();
                                   },
                                   nullptr, nullptr, true);
    return;
  }
  pray();
}

// Sends without checking money or asking; tapPray does both beforehand.
void WealthActivityPopuoView::pray() {
  if (closed_) return;
  std::weak_ptr<WealthActivityPopuoView> weak = std::static_pointer_cast<WealthActivityPopuoView>(shared_from_this());
  OpenServiceProxy::getInstance().sendWealth([weak](int current, long long gained) {
    if (auto self = weak.lock()) self->prayed(current, gained);
  });
}

void WealthActivityPopuoView::prayed(int current, long long gained) {
  // A result without gain changes nothing: the count and price stay as they were and no message
  // appears.
  if (closed_ || gained <= 0) return;
  FontAward::getInstance().msg("银两+" + std::to_string(gained));
  // Takes the count handed to the callback instead of adding one locally, so the next price
  // follows the reported value.
  count_ = current;
  drawPrice();
}

void WealthActivityPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  // Both the button and stage handlers capture this, so they are cut before the children are
  // removed.
  conns_.clear();
  removeChildren(0, -1, true);
  panel_.reset();
  glod_.reset();
  yuanbao_.reset();
}

}  // namespace dorvane
