#pragma once
// Another player's line-up, read-only, over the current screen: the rival's name, the line-up's
// total HP, a paged row of slot heads (4 a page) and the detail of the selected slot with its
// equipment. Everything comes from the rank proxy's last "rivalLayout" reply; the first slot is
// the one shown. Nothing here changes anything: empty slots show the plus, which does nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/view/ui/components/team/TeamHeadListItemClass.h"
#include "application/view/ui/components/team/TeamListItemInfoView.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class RivalTeamListPopuoView : public BaseMediator {
 public:
  static constexpr int kHeadsPerPage = TeamHeadListItemClass::kHeadsPerPage;
  static constexpr float kShade = 0.8f;

  RivalTeamListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);
  ~RivalTeamListPopuoView() override;

  void loadTextureComplete() override;
  // Builds the entries, the page and the HP from the rank proxy.
  void updataInfo();
  void delPanel() override;
  // The close button: the panel shrinks out, then the popup empties itself.
  void close();

  // The rival's slot entries and the HP of the equipment on their lines.
  static std::vector<TeamSlotEntry> buildEntries(int& equipHp);

  void setPage(int page);
  void prevPage() { setPage(page_ - 1); }
  void nextPage() { setPage(page_ + 1); }
  void selectSlot(int index);

  const std::vector<TeamSlotEntry>& entries() const { return entries_; }
  int page() const { return page_; }
  int lastPage() const { return lastPage_; }
  int shownIndex() const { return frameIndex_; }
  std::string hpText() const;
  const std::shared_ptr<TeamListItemInfoView>& infoView() const { return info_; }
  const TListPtr& headList() const { return headList_; }
  const TPanelPtr& panel() const { return panel_; }
  bool closed() const { return closed_; }
  std::vector<std::string> missingControls() const;

 private:
  void build();
  void showBackdrop();

  EntryViewSupport ui_{"rivalTeamList"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_, content_, bgPanel_;
  TListPtr headList_;
  TTextPtr hpTxt_, nameTxt_;
  TButtonPtr prevBtn_, nextBtn_, closeBtn_;
  std::shared_ptr<TeamListItemInfoView> info_;
  std::vector<TeamSlotEntry> entries_;
  int equipHp_ = 0;
  int frameIndex_ = 0;
  int page_ = 0, lastPage_ = 0;
  bool built_ = false, closed_ = false, closing_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
