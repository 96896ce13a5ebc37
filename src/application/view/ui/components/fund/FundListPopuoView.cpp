/*
 * Builds the growth fund screen and keeps it current through callback slots in shared objects: the
 * user's reBound updates the money, FundProxy's listData redraws the rows, and its rechangeFun
 * switches the buttons after a purchase. build fills the first two, while buy sets the third just
 * before a payment. They hold the view weakly, so a call after its destruction does nothing, and
 * closed_ stops the handlers while a closed view still exists.
 */
#include "application/view/ui/components/fund/FundListPopuoView.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/controller/result/ChannelOrderController.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FundProxy.h"
#include "application/model/RechangeProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/fund/FundListItemClass.h"

namespace dorvane {

FundListPopuoView::FundListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : PopupPanelView(name, std::move(host), args, "fundList", nullptr) {
  setName("FundListPopuoView");
}

// The cast is unchecked, so view must point to a FundListPopuoView. build and buy, which create
// the two functors, pass the screen itself.
void FundListPopuoView::MoneyRefresh::operator()() const {
  if (auto self = std::static_pointer_cast<FundListPopuoView>(view.lock())) self->showMoney();
}

void FundListPopuoView::BoughtCompletion::operator()() const {
  if (auto self = std::static_pointer_cast<FundListPopuoView>(view.lock())) self->bought();
}

void FundListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  // Fitted but not centred: the panel keeps its layout place, its list reaching the bottom bar.
  shade_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                0x000000);
  shade_->setAlpha(kShadeAlpha);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("fund_panel");
  // Without the panel only the shade appears, and none of the callback slots below is touched.
  if (!panel_) return;
  addChild(panel_);
  scale_ = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  top_ = ui_.need<TPanel>(panel_, "top_panel");
  silver_ = ui_.need<TText>(top_, "glod_txt");
  ingots_ = ui_.need<TText>(top_, "money_txt");
  list_ = ui_.need<TList>(panel_, "fund_list");
  buy_ = ui_.need<TButton>(panel_, "buy_btn");
  bought_ = ui_.need<TButton>(panel_, "yigoumai_btn");
  if (buy_) conns_.push_back(buy_->triggeredSignal.add([this] { buy(); }));
  // The slots belong to objects that outlive the screen; a strong pointer in them would keep the
  // closed view alive.
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  if (auto& user = AppModelList::getInstance().cdataModel().userObject) user->reBound = MoneyRefresh{weak};
  showMoney();
  auto& fund = FundProxy::getInstance();
  fund.listData = [weak] {
    if (auto self = std::static_pointer_cast<FundListPopuoView>(weak.lock())) self->redrawRows();
  };
  if (list_ && list_->listPanel) {
    // A pugi node is only a handle, so the layout document behind it must live as long as the list
    // can create rows.
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<FundListItemClass>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(FundListItemClass::kRowPitch));
    list_->showList();
    std::vector<nlohmann::json> rows;
    for (const auto& r : fund.getFundListArr()) rows.push_back({{"id", r.id}});
    if (!rows.empty()) list_->listPanel->setData(std::move(rows));
  }
  showBuyButtons();
  fitAboveBar();
}

// The bar's y is divided by the panel's scale to get panel units. With y 900 and scale 1.5 the
// background is 600 high; a frame at y 100 gets 600 - 100 - 10 = 490, and a list at y 115 keeps 15
// free above and below, so 490 - 30 = 460. A frame or list height of zero or less is not applied.
void FundListPopuoView::fitAboveBar() {
  auto bg = panel_->sonDisplay("bg_Quad");
  auto frame = panel_->sonDisplay("list_Scale9Image");
  if (!bg || !frame || !list_ || scale_ <= 0) return;
  const float bgHeight = BottomManager::getInstance().y() / scale_;
  bg->setHeight(bgHeight);
  const float frameHeight = bgHeight - frame->y() - 10;
  if (frameHeight > 0) frame->setHeight(frameHeight);
  const float listHeight = frameHeight - 2 * (list_->y() - frame->y());
  if (listHeight > 0 && list_->listPanel) {
    list_->hheight = listHeight;
    list_->listPanel->setSize(list_->wwidth, listHeight);
  }
}

// money2 is shown as silver and money1 as ingots; without a user object both read 0.
void FundListPopuoView::showMoney() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (silver_) silver_->setText(std::to_string(user ? user->money2 : 0));
  if (ingots_) ingots_->setText(std::to_string(user ? user->money1 : 0));
}

void FundListPopuoView::showBuyButtons() {
  const bool isBuy = FundProxy::getInstance().isBuy;
  if (bought_) bought_->setVisible(isBuy);
  if (buy_) buy_->setVisible(!isBuy);
}

void FundListPopuoView::buy() {
  auto& fund = FundProxy::getInstance();
  if (fund.isBuy || closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // An exact match is enough: at a price of 500, a player with 500 ingots goes on to the payment
  // and one with 499 gets the prompt.
  if (!user || user->money1 < fund.money) {
    StaticFunctionClass::promptYuanBao();
    return;
  }
  auto product = RechangeProxy::getInstance().fundObj();
  if (!product) {
    // A payment table without the fund product: the purchase cannot start.
    std::fprintf(stderr, "[pay] the payment table has no growth fund product\n");
    StaticFunctionClass::promptMsg(ChannelOrderController::kCannotPayText);
    return;
  }
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  // Set before the payment is sent, so that even an immediate reply finds its handler.
  fund.rechangeFun = BoughtCompletion{weak};
  RechangeProxy::getInstance().sendPay(
      Payload().with("payId", product->payId).with("money", product->money).with("payName", product->payName));
}

void FundListPopuoView::bought() {
  if (closed_) return;
  showBuyButtons();
  FundProxy::getInstance().commitData();
  // This may destroy the very functor that is calling, so it comes last, and the functor uses none
  // of its members after bought returns.
  FundProxy::getInstance().rechangeFun = nullptr;
}

// The row data is only the id and stays equal when a claim state changes, so the rows are redrawn
// directly instead of through setData. Rows out of view read the proxy when their data is next
// committed.
void FundListPopuoView::redrawRows() {
  if (closed_ || !list_ || !list_->listPanel) return;
  for (const auto& r : list_->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<FundListItemClass>(r)) row->redraw();
}

void FundListPopuoView::clearPanel() {
  if (buy_) GrayScaleFilter::getInstance().delfiltersFun(*buy_);
  auto& fund = FundProxy::getInstance();
  // target gives null if the slot is empty or holds another type, and the comparison with this
  // spares the callback of a newer screen of the same class. lock must still succeed here, so this
  // has to run while a shared_ptr owns the view.
  if (const auto* f = fund.rechangeFun.target<BoughtCompletion>(); f && f->view.lock().get() == this)
    fund.rechangeFun = nullptr;
  fund.listData = nullptr;
  if (auto& user = AppModelList::getInstance().cdataModel().userObject)
    if (const auto* f = user->reBound.target<MoneyRefresh>(); f && f->view.lock().get() == this) user->reBound = nullptr;
  top_.reset();
  list_.reset();
  buy_.reset();
  bought_.reset();
  silver_.reset();
  ingots_.reset();
}

}  // namespace dorvane
