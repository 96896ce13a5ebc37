#pragma once
// A row of the login-day packs: "登陆第" + day + "天", the day's awards in four slots, and the
// claim button, grey unless the pack is claimable. The row's data is {"loginDay": n}; the pack is
// looked up in DailyLogProxy at each refresh.

#include "application/model/DailyLogProxy.h"
#include "application/view/ui/components/activity/PackListItemClass.h"

namespace dorvane {

class DailyLogListItemClass : public PackListItemClass {
 public:
  explicit DailyLogListItemClass(pugi::xml_node panelXml = {});

  void claim() override;

  DailyLogProxy::DailyLogPtr pack() const;

 protected:
  std::optional<Shown> shown() const override;
};

}  // namespace dorvane
