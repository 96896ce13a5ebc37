#pragma once
// The stand-in for a routed class whose screen is not built yet: it carries its registry name
// and the data it was given, and as a scene it is ready at once, so routing to it works.

#include <string>

#include "application/view/BaseMediator.h"

namespace dorvane {

class EmptyScreenHost : public BaseMediator {
 public:
  EmptyScreenHost(std::string className, bool isScene, std::string name, std::weak_ptr<BaseMediator> host,
                  std::optional<Payload> data);

  const std::string& className() const { return className_; }
  bool isScene() const { return isScene_; }
  int delPanelCount() const { return delPanels_; }
  void delPanel() override;

 private:
  std::string className_;
  bool isScene_;
  int delPanels_ = 0;
};

}  // namespace dorvane
