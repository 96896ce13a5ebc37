#pragma once
// The shop list: the money bar, the recharge button, the banner and three tabs. Tab 0 offers the
// first three card draws with their captions, tab 1 the gift packs, tab 2 the items; the two lists
// are built on their tab's first selection and kept until the screen closes. The screen reports
// the shop tutorial's first and third steps when it is built.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/event/Payload.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/view/ui/components/shop/ShopDescriptionView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ShopGiftListPopuoView;
class ShopItemListPopuoView;

class ShopListPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kName = "shop_list_view";

  // args: "index", the tab to select (0 when absent); "returnFun", the caller's way back;
  // "close", the scene's close function.
  ShopListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  // The scene's close function.
  void close() override;
  std::string shortName() const override { return "ShopListPopuoView"; }

  // What a tap does, for the tab bar and the buttons.
  void selectTab(int tab);
  void drawGoods(int slot);
  void openRecharge();
  void refreshMoney();

  const TPanelPtr& panel() const { return panel_; }
  // What the screen was opened with (the tab, the caller's way back).
  const Payload& openData() const { return data_; }
  // The host's close operation; the screen itself leaves through the bottom bar.
  const std::function<void()>& delFun() const { return delFun_; }
  const std::array<ShopDescriptionViewPtr, 3>& captions() const { return captions_; }
  const engine::SpritePtr& captionStrip() const { return strip_; }
  const TPanelPtr& cardPanel() const { return cardPanel_; }
  const std::shared_ptr<ShopGiftListPopuoView>& giftView() const { return giftView_; }
  const std::shared_ptr<ShopItemListPopuoView>& itemView() const { return itemView_; }
  const TTabBarPtr& tabBar() const { return tabBar_; }
  float listHeight() const { return listHeight_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void shareHeight();
  void placeList(engine::DisplayObject& list) const;
  // The tab the open data asks for; 0 when it names none.
  static int openIndex(const Payload& data);

  Payload data_;
  std::function<void()> delFun_;
  EntryViewSupport ui_{"shopList"};
  TPanelPtr panel_, infoPanel_, cardPanel_;
  TTextPtr silverTxt_, ingotTxt_;
  std::array<TButtonPtr, 3> cardBtns_;
  TImagePtr banner_;
  TTabBarPtr tabBar_;
  TButtonPtr rechargeBtn_;
  engine::SpritePtr strip_;
  std::array<ShopDescriptionViewPtr, 3> captions_;
  std::shared_ptr<ShopGiftListPopuoView> giftView_;
  std::shared_ptr<ShopItemListPopuoView> itemView_;
  double scale_ = 1;
  float bannerBottom_ = 0;
  float listHeight_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
