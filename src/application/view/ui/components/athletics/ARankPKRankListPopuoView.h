#pragma once
// The athletics scene's ranking: the first 20 entries of the whole ranking (type 1) or of the
// player's own part of it (type 2), switched by "myFightRank_btn" and reloaded by "gotoTop_btn".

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

namespace dorvane {

class ARankPKRankListPopuoView : public FeatureSubView {
 public:
  static constexpr int listPageNum = 20;

  // args: "close", the scene's close function, kept and never called.
  ARankPKRankListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "ARankPKRankListPopuoView"; }

  // What the taps do.
  void gotoTop();
  void switchRankList();

  int rankListType() const { return rankListType_; }
  int rankListPageIndex() const { return rankListPageIndex_; }
  const TListPtr& list() const { return list_; }
  const std::function<void()>& delFun() const { return delFun_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void sendRankPKRand();

  std::function<void()> delFun_;
  EntryViewSupport ui_{"athleticsRankList"};
  TPanelPtr listPanel_;
  TListPtr list_;
  TButtonPtr gotoTop_, myFightRank_;
  int rankListType_ = 1;
  int rankListPageIndex_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
