#pragma once
// What the line-up screen and a rival's line-up share: the paged row of slot heads (four a page)
// wired to the detail of the selected slot, the page buttons, whose resting look tells which way
// more heads lie (taps are never blocked), and the line-up's HP: the heroes at their level plus
// the equipment on the slots' lines.
//
// Built on BaseMediator for the rival's popup and on FeatureSubView for the line-up scene's view.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "application/view/ui/components/team/TeamHeadListItemClass.h"
#include "application/view/ui/components/team/TeamListItemInfoView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

template <class Base>
class TeamHeadsView : public PopupPanelView<Base> {
 public:
  static constexpr int kHeadsPerPage = TeamHeadListItemClass::kHeadsPerPage;
  // Position → hero.
  using TeamMap = std::map<int, CardPtr>;
  using EquipOf = std::function<std::optional<CDataModel::EquipLine>(int line)>;

  ~TeamHeadsView() override;

  static int lastPageOf(std::size_t entries) { return static_cast<int>((entries + 3) / 4) - 1; }

  // Paging and selection, as the buttons and heads run them.
  void setPage(int page);
  void prevPage() { setPage(page_ - 1); }
  void nextPage() { setPage(page_ + 1); }
  void selectSlot(int index);

  const std::vector<TeamSlotEntry>& entries() const { return entries_; }
  int page() const { return page_; }
  int lastPage() const { return lastPage_; }
  // The head that wears the selection frame.
  int frameIndex() const { return frameIndex_; }
  bool prevRestsNormal() const { return prevNormal_; }
  bool nextRestsNormal() const { return nextNormal_; }
  const std::shared_ptr<TeamListItemInfoView>& infoView() const { return info_; }
  const TListPtr& headList() const { return headList_; }
  // The screen's and the detail's.
  std::vector<std::string> missingControls() const;

 protected:
  TeamHeadsView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data, std::string screen,
                const char* group);

  // The detail over `content` and the heads in headList_, each head telling its slot; the page
  // buttons turn the pages. `type` 1 heads the player's own heroes, 2 a rival's.
  void showHeads(const TPanelPtr& content, int type);
  // Shows entries_ in the heads, the entry at `shown` in the detail (the detail stays blank past
  // the entries) and turns to its page.
  void showEntries(std::size_t shown);
  // A selected head's slot went to the detail.
  virtual void slotShown() {}
  void clearPanel() override;

  // The entries of `n` open slots of `team`, and the HP of the equipment on their lines (also on a
  // line without a hero).
  static std::vector<TeamSlotEntry> slotEntries(int n, const TeamMap& team, const EquipOf& equipOf, int& equipHp);
  static int teamMax();
  // The heroes' HP at their level, written back into their cards.
  static void levelHeroesHp(TeamMap& team);
  // "HP:" and the heroes' HP with the equipment's.
  std::string hpOf(const TeamMap& team) const;

  TListPtr headList_;
  TButtonPtr prevBtn_, nextBtn_;
  std::shared_ptr<TeamListItemInfoView> info_;
  std::vector<TeamSlotEntry> entries_;
  int equipHp_ = 0;
  int frameIndex_ = 0;
  int page_ = 0, lastPage_ = 0;
  bool prevNormal_ = true, nextNormal_ = true;
};

extern template class TeamHeadsView<BaseMediator>;
extern template class TeamHeadsView<FeatureSubView>;

}  // namespace dorvane
