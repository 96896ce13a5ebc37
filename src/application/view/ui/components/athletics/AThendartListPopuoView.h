#pragma once
// The accept list of the athletics scene: the cart types the server offers, the accept count, and
// the button that takes the chosen type on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/BiaocheObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class AThendartListPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kChooseText = "请选择你要接取的镖车！";

  // args: "close", the scene's close function, kept and never called.
  AThendartListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "AThendartListPopuoView"; }

  // The accept button's tap.
  void receive();

  bool closed() const { return closed_; }
  const TListPtr& list() const { return list_; }
  const std::shared_ptr<BiaocheObject>& currentBiaoche() const { return current_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void selectionChanged(int index);

  std::function<void()> delFun_;
  EntryViewSupport ui_{"escortAccept"};
  TPanelPtr panel_;
  TListPtr list_;
  TTextPtr count_;
  TButtonPtr receive_;
  std::vector<std::shared_ptr<BiaocheObject>> shown_;
  std::shared_ptr<BiaocheObject> current_;
  int fills_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
