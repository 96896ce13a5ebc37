#pragma once
// A row of the level packs: "第" + level + "级礼包", the pack's awards in four slots, and the
// claim button, grey unless the pack is claimable. The row's data is {"level": n}; the pack is
// looked up in OpenServiceProxy at each refresh.

#include <memory>
#include <vector>

#include "application/model/OpenServiceProxy.h"
#include "application/view/ui/common/AwardView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class LevelActivityListItemClass : public BasicItemRenderer {
 public:
  struct Award {
    int kind;
    long long id;
    int count;
  };

  explicit LevelActivityListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  // What the claim button does.
  void claim();

  // The awards in four equal slots of the container, centred in its height.
  static std::vector<AwardViewPtr> fillSlots(TScrollContainer& box, const std::vector<Award>& awards);

  OpenServiceProxy::LevelPackPtr pack() const;
  std::string shownTitle() const { return title_ ? title_->text() : ""; }
  bool claimGrey() const { return get_ && get_->filter() != nullptr; }
  const std::vector<AwardViewPtr>& awards() const { return awards_; }

 protected:
  void showPanel() override;

 private:
  TTextPtr title_;
  TButtonPtr get_;
  TScrollContainerPtr box_;
  std::vector<AwardViewPtr> awards_;
  engine::Connection trigger_;
};

}  // namespace dorvane
