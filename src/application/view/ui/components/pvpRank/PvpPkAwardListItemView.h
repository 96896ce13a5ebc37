#pragma once
// A goods row of the prestige exchange: the icon of the first thing the goods give, its name, the
// prestige price and the description, and the exchange button. The exchange is never greyed: a
// player short of prestige is told so when he taps it and nothing is sent.
//
// The row's data is {"goodsId"}.

#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/GoodsObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class PvpPkAwardListItemView : public BasicItemRenderer {
 public:
  static constexpr const char* kTooLittle = "声望不足，兑换失败";

  explicit PvpPkAwardListItemView(pugi::xml_node panelXml = {});
  ~PvpPkAwardListItemView() override;

  void commitData() override;
  void dispose() override;

  GoodsPtr goods() const;
  void exchange();

  TTextPtr text(const std::string& name) const;
  const std::shared_ptr<CommonView>& icon() const { return icon_; }

 protected:
  void showPanel() override;

 private:
  void showView(const std::string& card);

  TPanelPtr iconSlot_;
  TTextPtr itemTxt_, shengwTxt_, explainTxt_, awardNumTxt_;
  TButtonPtr button_;
  std::shared_ptr<CommonView> icon_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
