#pragma once
// A row of the level packs: "第" + level + "级礼包", the pack's awards in four slots, and the
// claim button, grey unless the pack is claimable. The row's data is {"level": n}; the pack is
// looked up in OpenServiceProxy at each refresh.

#include "application/model/OpenServiceProxy.h"
#include "application/view/ui/components/activity/PackListItemClass.h"

namespace dorvane {

class LevelActivityListItemClass : public PackListItemClass {
 public:
  explicit LevelActivityListItemClass(pugi::xml_node panelXml = {});

  void claim() override;

  OpenServiceProxy::LevelPackPtr pack() const;

 protected:
  std::optional<Shown> shown() const override;
};

}  // namespace dorvane
