#pragma once
// The line-up screen: a paged row of slot heads (one per open slot and a locked one telling the
// level that opens the next), the detail of the selected slot, the header totals (cost, HP, heroes
// in the line-up) and the one-key line-up. It is never patched: every line-up reply makes the
// scene build a fresh one from the model.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/team/TeamHeadsView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class TeamListPopuoView : public TeamHeadsView<FeatureSubView> {
 public:
  static constexpr const char* kNoSpareCard = "没有可上阵的镖师！";

  // args: "index", the slot to select (0 for the first); "close", the scene's close function.
  TeamListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // Rebuilds the entries, the header and the page.
  void updataInfo();
  void initCommon() override {}
  void initLevel() override {}
  // The scene's close function.
  void close() override;
  std::string shortName() const override { return "TeamListPopuoView"; }

  // The slot entries of the model's line-up, and the HP of the equipment on their lines.
  static std::vector<TeamSlotEntry> buildEntries(int& equipHp);

  void autoLineUp();

  int slot() const { return index_; }
  bool hasClose() const { return static_cast<bool>(closeFun_); }
  std::string costText() const;
  std::string hpText() const;
  std::string teamNumText() const;

 private:
  void build() override;
  void bindControls();
  void writeHeader();
  void slotShown() override;

  std::function<void()> closeFun_;
  int index_ = 0;
  TPanelPtr top_, content_;
  TTextPtr hpTxt_, numTxt_, costTxt_;
  TButtonPtr yijianBtn_;
};

}  // namespace dorvane
