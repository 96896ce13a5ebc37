#pragma once
// One day of the growth fund: its rewards, the claim or claimed button, and the day label —
// "ok_Image" while the fund is not bought and always on the first day, else "tian_Image" with the
// days still to wait (id − 1). The row's data is {"id"}.

#include <memory>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollContainer.h"

namespace dorvane {

class FundListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowPitch = 135;
  static constexpr int kDigitPitch = 19;

  explicit FundListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;
  // Draws the row again from the proxy's state.
  void redraw();
  void claim();

  int id() const { return id_; }
  int state() const;
  bool greyed() const;
  const TButtonPtr& getButton() const { return get_; }
  const TButtonPtr& claimedButton() const { return claimed_; }
  const TImagePtr& okImage() const { return ok_; }
  const TImagePtr& dayImage() const { return tian_; }
  const TPanelPtr& dayPanel() const { return tianPanel_; }
  const std::vector<AwardViewPtr>& awards() const { return awards_; }

 protected:
  void showPanel() override;

 private:
  int id_ = 0;
  TScrollContainerPtr box_;
  TButtonPtr get_, claimed_;
  TImagePtr ok_, tian_;
  TPanelPtr tianPanel_;
  std::vector<AwardViewPtr> awards_;
  engine::Connection tap_;
};

}  // namespace dorvane
