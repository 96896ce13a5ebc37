#pragma once
// The martial training panel: the practice track over the figure, and the instructions button
// with the activity's description. A tap on the glow practises once a login; a refused practice
// counts as done too.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/activity/NowView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/OpenServiceObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class NowActivityPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kDone = "今日练武已完成";

  // args: "panelName", "activity" (the OpenServiceObject).
  NowActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "NowActivityPopuoView"; }

  void practise();
  void showInstructions();

  const std::string& title() const { return title_; }
  const std::string& text() const { return text_; }
  const std::shared_ptr<NowView>& track() const { return track_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void completed();

  OpenServicePtr activity_;
  EntryViewSupport ui_{"nowActivity"};
  TPanelPtr panel_;
  TButtonPtr instructions_;
  std::shared_ptr<NowView> track_;
  std::string title_, text_;
  bool closed_ = false;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
