/*
 * Lets the player take a limited number of drinks that add stamina, and shows how many are left.
 * The constructor fixes the limit and the stamina per drink, then draw() compares the limit with
 * the proxy's count of drinks taken. A tap is checked for the limit and for overflow before
 * drink() sends the request, and the reply redraws the panel. Replies and the confirm prompt hold
 * the panel weakly, since both can outlast it.
 */
#include "application/view/ui/components/activity/DrinkingActivityPopuoView.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/vo/object/UserObject.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

DrinkingActivityPopuoView::DrinkingActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                     const Payload& args)
    : FeatureSubView(name, std::move(host), args), activity_(args.shared<OpenServiceObject>("activity")) {
  setName("DrinkingActivityPopuoView");
  // Fixed for the panel's life: a VIP level gained meanwhile counts from the next opening.
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Without a user, or with a negative rank, the limit is that of rank 0.
  allowed_ = OpenServiceProxy::getInstance().drinkingLimit(user ? std::max(0, user->rank()) : 0);
  if (activity_) {
    const auto fields = WidgetSupport::split(activity_->papram, ';');
    // The stamina is the second field: "3;20" gives 20. With fewer than two fields perDrink_ stays
    // 0.
    if (fields.size() > 1) perDrink_ = static_cast<int>(WidgetSupport::toNumber(fields[1]));
  }
  build();
}

void DrinkingActivityPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("game1002_panel");
  if (!panel_) return;
  addChild(panel_);
  numPanel_ = ui_.need<TPanel>(panel_, "num_panel");
  drink_ = ui_.need<TButton>(panel_, "drinking_btn");
  if (drink_) conns_.push_back(drink_->triggeredSignal.add([this] { tapDrink(); }));
  draw();
}

void DrinkingActivityPopuoView::draw() {
  if (closed_) return;
  const int taken = OpenServiceProxy::getInstance().drinkingIndex();
  if (drink_) {
    if (taken >= allowed_) GrayScaleFilter::getInstance().setfiltersFun(*drink_);
    else GrayScaleFilter::getInstance().delfiltersFun(*drink_);
  }
  // Kept at zero or above: with 3 allowed and 1 taken it is 2, with 4 taken it is 0, not -1. It is
  // set before the numPanel_ test, so shownCount() is right even without a place for the digits.
  shown_ = std::max(0, allowed_ - taken);
  if (!numPanel_) return;
  // The old digits go first, or the new count would be drawn over them.
  if (digits_) digits_->removeFromParent(true);
  digits_ = NumberWordMediator::getInstance().getNumberSprite(shown_, "numberP", kDigitPitch);
  if (!digits_) return;
  digits_->setName("count");
  digits_->setPosition((numPanel_->wwidth - digits_->width()) / 2, (numPanel_->hheight - digits_->height()) / 2);
  numPanel_->addChild(digits_);
}

void DrinkingActivityPopuoView::tapDrink() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  // Points that would spill over the cap. With 20 per drink and a cap of 100, stamina 80 gives 0
  // and drinks at once, 90 gives 10 and asks first, and 100 gives 20, the whole drink, so it is
  // refused.
  const int overflow = perDrink_ + user->currVit - user->vit;
  if (OpenServiceProxy::getInstance().drinkingIndex() >= allowed_) {
    StaticFunctionClass::promptMsg(kDone);
  } else if (overflow <= 0) {
    drink();
  } else if (overflow >= perDrink_) {
    StaticFunctionClass::promptMsg(kFull);
  } else {
    std::weak_ptr<DrinkingActivityPopuoView> weak =
        std::static_pointer_cast<DrinkingActivityPopuoView>(shared_from_this());
    StaticFunctionClass::promptMsg("此次饮酒溢出" + std::to_string(overflow) + "点体力，是否饮酒？", 1, "okno", [weak] {
      if (auto self = weak.lock()) self->drink();
    });
  }
}

void DrinkingActivityPopuoView::drink() {
  if (closed_ || !activity_) return;
  std::weak_ptr<DrinkingActivityPopuoView> weak =
      std::static_pointer_cast<DrinkingActivityPopuoView>(shared_from_this());
  // The callback tests the panel only for the redraw; the proxy's commit and the prompt run even
  // if the panel has closed.
  DailyLogProxy::getInstance().sendFinishActive(activity_->activityId, -1, [weak] {
    if (auto self = weak.lock()) self->draw();
    OpenServiceProxy::getInstance().commitData();
    StaticFunctionClass::promptMsg(kDrunk);
  });
}

bool DrinkingActivityPopuoView::buttonGrey() const { return drink_ && drink_->filter() != nullptr; }

void DrinkingActivityPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  // The grey filter is taken off while the button is still held, before the children are removed.
  if (drink_) GrayScaleFilter::getInstance().delfiltersFun(*drink_);
  removeChildren(0, -1, true);
  panel_.reset();
  numPanel_.reset();
  digits_.reset();
}

}  // namespace dorvane
