#pragma once
// The limited card offer of the shop scene: three draw goods at their regular and their offer
// price, the player's money and the offer's window. A tap on a goods starts one draw of it, which
// spends no free draw; the draw result leads back here. The equipment offer is its twin and
// differs only in what its description gives.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/event/Payload.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/GoodsObject.h"
#include "application/vo/object/SystemObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class SmokeListPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kName = "smoke_list_view";
  static constexpr int kSlots = 3;

  // What a twin changes.
  struct Offer {
    const char* name;      // the sub-view name the draw result returns to
    const char* panel;     // the layout panel
    const char* cls;       // the short class name
    int goodsType;         // the goods on sale
    bool ingotsOnly;       // the money test ignores the goods' currency
    double SystemObject::*start;
    double SystemObject::*end;
  };

  // args: "close", the scene's sub-view removal, kept and not called.
  SmokeListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return offer_.cls; }

  // A tap on goods `slot`: the money test, then one draw.
  void drawGoods(int slot);
  void refreshMoney();

  const GoodsPtr& goods(int slot) const { return goods_[static_cast<std::size_t>(slot)]; }
  const TPanelPtr& panel() const { return panel_; }
  const Offer& offer() const { return offer_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 protected:
  SmokeListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args, Offer offer);

 private:
  void build();
  void spreadRows(double scale);
  void fillPrices();
  void fillWindow();

  Offer offer_;
  std::function<void()> delFun_;
  EntryViewSupport ui_;
  TPanelPtr panel_, infoPanel_, cardPanel_, downPanel_;
  TTextPtr silverTxt_, ingotTxt_, startTxt_, endTxt_;
  std::array<TButtonPtr, kSlots> cardBtns_;
  std::array<TTextPtr, kSlots> oldTxt_, newTxt_;
  std::array<GoodsPtr, kSlots> goods_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
