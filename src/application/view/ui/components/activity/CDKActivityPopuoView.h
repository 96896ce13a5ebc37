#pragma once
// The gift code panel: an input of at most ten digits and Latin letters, and the send button.
// The code goes to the server as typed; a refused code stays in the input.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class CDKActivityPopuoView : public FeatureSubView {
 public:
  static constexpr int kMaxChars = 10;
  static constexpr const char* kAllowed = "0-9a-zA-Z";
  static constexpr const char* kEmpty = "CDK不能为空！";
  static constexpr const char* kSent = "奖品已发送，请到领奖中心里领取！";

  // args: "panelName", "activity".
  CDKActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "CDKActivityPopuoView"; }

  void send();
  const TInputTextPtr& input() const { return input_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  EntryViewSupport ui_{"CDKActivity"};
  TPanelPtr panel_;
  TButtonPtr get_;
  TInputTextPtr input_;
  bool closed_ = false;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
