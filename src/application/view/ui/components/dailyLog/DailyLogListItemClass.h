#pragma once
// A row of the login-day packs: "登陆第" + day + "天", the day's awards in four slots, and the
// claim button, grey unless the pack is claimable. The row's data is {"loginDay": n}; the pack is
// looked up in DailyLogProxy at each refresh.

#include <memory>
#include <vector>

#include "application/model/DailyLogProxy.h"
#include "application/view/ui/common/AwardView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class DailyLogListItemClass : public BasicItemRenderer {
 public:
  explicit DailyLogListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  // What the claim button does.
  void claim();

  DailyLogProxy::DailyLogPtr pack() const;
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
