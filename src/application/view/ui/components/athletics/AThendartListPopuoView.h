#pragma once
// The accept list of the athletics scene: the cart types the server offers, the accept count, and
// the button that takes the chosen type on.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"
#include "application/vo/object/BiaocheObject.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class AThendartListPopuoView : public AthleticsListPopuoView {
 public:
  static constexpr const char* kChooseText = "请选择你要接取的镖车！";

  AThendartListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();

  // The accept button's tap.
  void receive();

  const std::shared_ptr<BiaocheObject>& currentBiaoche() const { return current_; }

 private:
  void build() override;
  void selectionChanged(int index);

  TTextPtr count_;
  TButtonPtr receive_;
  std::vector<std::shared_ptr<BiaocheObject>> shown_;
  std::shared_ptr<BiaocheObject> current_;
  int fills_ = 0;
};

}  // namespace dorvane
