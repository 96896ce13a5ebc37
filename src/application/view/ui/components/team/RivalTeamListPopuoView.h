#pragma once
// Another player's line-up, read-only, over the current screen: the rival's name, the line-up's
// total HP, a paged row of slot heads (4 a page) and the detail of the selected slot with its
// equipment. Everything comes from the rank proxy's last "rivalLayout" reply; the first slot is
// the one shown. Nothing here changes anything: empty slots show the plus, which does nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/team/TeamHeadsView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class RivalTeamListPopuoView : public TeamHeadsView<BaseMediator> {
 public:
  static constexpr float kShade = 0.8f;

  RivalTeamListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Builds the entries, the page and the HP from the rank proxy.
  void updataInfo();
  // The close button: the panel shrinks out, then the popup empties itself.
  void close();

  // The rival's slot entries and the HP of the equipment on their lines.
  static std::vector<TeamSlotEntry> buildEntries(int& equipHp);

  int shownIndex() const { return frameIndex_; }
  std::string hpText() const;

 private:
  void build() override;
  void showBackdrop();

  TPanelPtr content_, bgPanel_;
  TTextPtr hpTxt_, nameTxt_;
  TButtonPtr closeBtn_;
};

}  // namespace dorvane
