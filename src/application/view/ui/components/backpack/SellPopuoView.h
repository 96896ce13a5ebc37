#pragma once
// The sell screen: spare heroes, weapons or armour (by the backpack tab it came from) with each
// one's price, the pick's count and total, a star filter, and the sale of the pick in one
// request after a question when the pick holds valuable entries.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class SellListItemClass;

class SellPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kNothingPicked = "还未选择要出售的卡牌";
  static constexpr const char* kSenior = "出售卡片中包含高星级卡片，是否继续出售？";
  static constexpr const char* kStrengthened = "出售卡片中包含高强化卡牌，是否继续出售？";
  static constexpr float kRowHeight = 168;
  static constexpr float kAboveBottom = 8;

  // args: "type" (the sell kind, the backpack tab), "returnFun", "close".
  SellPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~SellPopuoView() override;

  // What a kind lists, by rank ascending: spares not in use, no experience pieces.
  static CDataModel::CopyList entriesOf(int kind);

  void delectItem();
  void userInfo();
  void openFilter();
  // The filter's answer: exactly these picked, listed first.
  void filtered(const CDataModel::CopyList& picked);
  void sell();
  void goBack();

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "SellPopuoView"; }

  int kind() const { return kind_; }
  const std::shared_ptr<CDataModel::CopyList>& selection() const { return selectArr_; }
  const CDataModel::CopyList& sellList() const { return sellArr_; }
  const TListPtr& list() const { return list_; }
  std::shared_ptr<SellListItemClass> row(int index) const;
  std::string text(const char* name) const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void showList();
  void sendSell();
  void sold();

  int kind_ = 0;
  std::function<void()> returnFun_, closeFun_;
  std::shared_ptr<CDataModel::CopyList> selectArr_ = std::make_shared<CDataModel::CopyList>();
  CDataModel::CopyList sellArr_;
  EntryViewSupport ui_{"sell"};
  TPanelPtr panel_, bottom_;
  TListPtr list_;
  TTextPtr copper_, gold_, num_, allMoney_, type_;
  TButtonPtr sort_, return_, enser_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
