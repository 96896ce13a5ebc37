#pragma once
// The friends screen, three tabs: the friends (one server page, the count out of 999 and a
// next-page row while there are more pages), the candidates (a random batch or a name search,
// with a more row) and the applications received. Each tab fetches its list anew when chosen; the
// list of the previous tab stays until the new one arrives.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/FriendObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FriendListPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kSearchHint = "输入玩家昵称";
  static constexpr const char* kNoNameText = "请输入要查询好友的呢称!";

  // args: "close", the scene's close function.
  FriendListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  // The scene's close function.
  void close() override;
  std::string shortName() const override { return "FriendListPopuoView"; }

  void changeTab(int index);
  void nextFriendPage();
  void randomBatch();
  void search();
  // The views the replies' completions show.
  void showFriends();
  void showCandidates();
  void showApplications();

  int friendPage() const { return page_; }
  // What the list shows: the kind of row (0 friends, 1 candidates, 2 applications) and the uids.
  int shownKind() const { return shownKind_; }
  std::vector<int> shownUids() const;
  const TTabBarPtr& tabBar() const { return tabBar_; }
  const TListPtr& list() const { return list_; }
  const TInputTextPtr& searchInput() const { return nameTxt_; }
  std::string countText() const { return numTxt_ ? numTxt_->text() : ""; }
  bool searchBarShown() const { return searchBar_ && searchBar_->visible(); }
  bool countBarShown() const { return countBar_ && countBar_->visible(); }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  template <typename Row>
  void fill(int kind, std::vector<nlohmann::json> rows, std::function<void(Row&)> setUp);
  std::function<void()> later(void (FriendListPopuoView::*fn)());
  static std::vector<nlohmann::json> rowsOf(const std::vector<std::shared_ptr<FriendObject>>& list);

  std::function<void()> delFun_;
  EntryViewSupport ui_{"friendList"};
  TPanelPtr panel_, searchBar_, countBar_;
  TTabBarPtr tabBar_;
  TListPtr list_;
  TButtonPtr seekBtn_;
  TInputTextPtr nameTxt_;
  TTextPtr numTxt_;
  engine::DisplayObjectPtr bg_, friendBg_, listBg_;
  int page_ = 1;
  int shownKind_ = -1;
  bool clearOnFocus_ = false;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
