#pragma once
// What a row of the level packs and of the login-day packs shares: the title, the pack's awards
// in four slots and the claim button, grey unless the pack is claimable. The row finds its pack
// anew at each refresh; a row whose pack is gone shows its awards no more.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class PackListItemClass : public BasicItemRenderer {
 public:
  struct Award {
    int kind;
    long long id;
    int count;
  };

  void commitData() override;
  void dispose() override;

  // What the claim button does.
  virtual void claim() = 0;

  // The awards in four equal slots of the container, centred in its height.
  static std::vector<AwardViewPtr> fillSlots(TScrollContainer& box, const std::vector<Award>& awards);

  std::string shownTitle() const { return title_ ? title_->text() : ""; }
  bool claimGrey() const { return get_ && get_->filter() != nullptr; }
  const std::vector<AwardViewPtr>& awards() const { return awards_; }

 protected:
  // What the row shows of its pack; 0 is the claimable state.
  struct Shown {
    std::string title;
    std::vector<Award> awards;
    int state = 0;
  };

  explicit PackListItemClass(pugi::xml_node panelXml);

  void showPanel() override;
  // Nothing while the row's pack is not there.
  virtual std::optional<Shown> shown() const = 0;

 private:
  TTextPtr title_;
  TButtonPtr get_;
  TScrollContainerPtr box_;
  std::vector<AwardViewPtr> awards_;
  engine::Connection trigger_;
};

}  // namespace dorvane
