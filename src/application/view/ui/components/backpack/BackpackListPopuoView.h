#pragma once
// The backpack: heroes, weapons, armour, accessories and props on five tabs, the strongest first
// and what is in use at the top, with the player's ingots and silver and, on the first four tabs,
// the count against the backpack limit and the way to selling.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class BackpackListPopuoView : public FeatureSubView {
 public:
  static constexpr int kTabs = 5;
  static constexpr int kPropsTab = 4;
  static constexpr float kRowHeight = 169;
  static constexpr float kPropRowHeight = 163;
  static constexpr float kAboveBar = 8;

  // args: "page", the opening tab; "close", the scene's function (not called by the screen).
  BackpackListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~BackpackListPopuoView() override;

  // The entries a tab lists, in list order: the owned ids (props: prop ids).
  static std::vector<double> entriesOf(int tab, int limit);

  void selectTab(int tab);
  void userInfo();
  void openSell();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "BackpackListPopuoView"; }

  int tab() const { return tab_; }
  const TListPtr& list() const { return list_; }
  const TPanelPtr& panel() const { return panel_; }
  const TButtonPtr& sellButton() const { return sell_; }
  const TTextPtr& pageText() const { return page_; }
  std::string text(const char* name) const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void fitList(double factor);
  std::function<void()> reopenFun() const;

  int tab_ = 0;
  int limit_ = 0;
  EntryViewSupport ui_{"backpack"};
  TPanelPtr panel_;
  TListPtr list_;
  TTabBarPtr tabs_;
  TTextPtr page_, gold_, copper_;
  TButtonPtr sell_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
