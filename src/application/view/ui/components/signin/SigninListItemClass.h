#pragma once
// One day of the sign-in list: "签到第N天", the day's rewards in four columns and the claim
// button, greyed unless the day is claimable. The row's data is {"loginDay"}.

#include <memory>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "application/vo/object/SigninObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class SigninListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowPitch = 165;
  static constexpr int kColumns = 4;

  explicit SigninListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;

  // The claim button: only a claimable day sends.
  void claim();

  const SigninPtr& day() const { return day_; }
  const TButtonPtr& getButton() const { return get_; }
  bool greyed() const;
  const std::vector<AwardViewPtr>& awards() const { return awards_; }

 protected:
  void showPanel() override;

 private:
  SigninPtr day_;
  TTextPtr title_;
  TScrollContainerPtr box_;
  TButtonPtr get_;
  std::vector<AwardViewPtr> awards_;
  engine::Connection tap_;
};

}  // namespace dorvane
