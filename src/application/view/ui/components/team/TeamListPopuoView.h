#pragma once
// The line-up screen: a paged row of slot heads (one per open slot and a locked one telling the
// level that opens the next), the detail of the selected slot, the header totals (cost, HP, heroes
// in the line-up) and the one-key line-up. It is never patched: every line-up reply makes the
// scene build a fresh one from the model.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/view/ui/components/team/TeamHeadListItemClass.h"
#include "application/view/ui/components/team/TeamListItemInfoView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class TeamListPopuoView : public FeatureSubView {
 public:
  static constexpr int kHeadsPerPage = TeamHeadListItemClass::kHeadsPerPage;
  static constexpr const char* kNoSpareCard = "没有可上阵的镖师！";

  // args: "index", the slot to select (0 for the first); "close", the scene's close function.
  TeamListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~TeamListPopuoView() override;

  // Rebuilds the entries, the header and the page.
  void updataInfo();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  // The scene's close function.
  void close() override;
  std::string shortName() const override { return "TeamListPopuoView"; }

  // The slot entries of the model's line-up, and the HP of the equipment on their lines.
  static std::vector<TeamSlotEntry> buildEntries(int& equipHp);
  static int lastPageOf(std::size_t entries) { return static_cast<int>((entries + 3) / 4) - 1; }

  // Paging and selection, as the buttons and heads run them.
  void setPage(int page);
  void prevPage() { setPage(page_ - 1); }
  void nextPage() { setPage(page_ + 1); }
  void selectSlot(int index);
  void autoLineUp();

  int slot() const { return index_; }
  bool hasClose() const { return static_cast<bool>(closeFun_); }
  const std::vector<TeamSlotEntry>& entries() const { return entries_; }
  int page() const { return page_; }
  int lastPage() const { return lastPage_; }
  const std::shared_ptr<TeamListItemInfoView>& infoView() const { return info_; }
  const TListPtr& headList() const { return headList_; }
  const TPanelPtr& panel() const { return panel_; }
  std::string costText() const;
  std::string hpText() const;
  std::string teamNumText() const;
  bool prevRestsNormal() const { return prevNormal_; }
  bool nextRestsNormal() const { return nextNormal_; }
  std::vector<std::string> missingControls() const;

 private:
  void build();
  void bindControls();
  void writeHeader();
  int shownIndex() const;

 public:
  int frameIndex() const { return frameIndex_; }

 private:

  std::function<void()> closeFun_;
  int index_ = 0;
  EntryViewSupport ui_{"teamList"};
  TPanelPtr panel_, top_, content_;
  TListPtr headList_;
  TTextPtr hpTxt_, numTxt_, costTxt_;
  TButtonPtr yijianBtn_, prevBtn_, nextBtn_;
  std::shared_ptr<TeamListItemInfoView> info_;
  std::vector<TeamSlotEntry> entries_;
  int equipHp_ = 0;
  // The head that wears the selection frame.
  int frameIndex_ = 0;
  int page_ = 0, lastPage_ = 0;
  bool prevNormal_ = true, nextNormal_ = true;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
