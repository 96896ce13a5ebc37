#pragma once
// The athletics scene's ranking: the first 20 entries of the whole ranking (type 1) or of the
// player's own part of it (type 2), switched by "myFightRank_btn" and reloaded by "gotoTop_btn".

#include <memory>
#include <string>

#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"

namespace dorvane {

class ARankPKRankListPopuoView : public AthleticsListPopuoView {
 public:
  static constexpr int listPageNum = 20;

  ARankPKRankListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();

  // What the taps do.
  void gotoTop();
  void switchRankList();

  int rankListType() const { return rankListType_; }
  int rankListPageIndex() const { return rankListPageIndex_; }

 private:
  void build() override;
  void sendRankPKRand();

  TPanelPtr listPanel_;
  TButtonPtr gotoTop_, myFightRank_;
  int rankListType_ = 1;
  int rankListPageIndex_ = 0;
};

}  // namespace dorvane
