/*
 * Gives the shop's lists their common parts: the three money texts, the close function taken from
 * the arguments, and the side buttons. A derived list calls bindMoney once panel_ exists and then
 * refreshMoney, which skips texts that were not found.
 */
#include "application/view/ui/components/shop/ShopSideListView.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"

namespace dorvane {

ShopSideListView::ShopSideListView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                                   std::string screen)
    : PopupPanelView(name, std::move(host), args, std::move(screen), nullptr), delFun_(args.fn<void()>("close")) {}

void ShopSideListView::bindMoney() {
  auto info = ui_.need<TPanel>(panel_, "info_panel");
  silverTxt_ = ui_.need<TText>(info, "money1_txt");
  ingotTxt_ = ui_.need<TText>(info, "money2_txt");
  prestigeTxt_ = ui_.need<TText>(info, "money3_txt");
}

void ShopSideListView::refreshMoney() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  // The numbering crosses over: money1_txt shows money2 (silver) and money2_txt shows money1
  // (ingots).
  if (silverTxt_) silverTxt_->setText(std::to_string(user->money2));
  if (ingotTxt_) ingotTxt_->setText(std::to_string(user->money1));
  if (prestigeTxt_) prestigeTxt_->setText(std::to_string(user->money3));
}

const std::shared_ptr<CommonButtonView>& ShopSideListView::showSide() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  // The side view is a shared instance, so the buttons of its previous user go first. side_ is
  // cleared here too, so a list must add its own listeners after this call.
  side->delSprite();
  side_.clear();
  returnBtn_ = side->showCommon({"return2_btn", kSideRight, kSideTop});
  return side;
}

void ShopSideListView::close() {
  if (delFun_) delFun_();
}

void ShopSideListView::clearPanel() { side_.clear(); }

}  // namespace dorvane
