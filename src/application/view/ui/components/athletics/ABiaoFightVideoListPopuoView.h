#pragma once
// The escort report list of the athletics scene: the player's escort and raid reports, each row
// replaying its fight.

#include "application/view/ui/components/athletics/AFightVideoListPopuoView.h"

namespace dorvane {

class ABiaoFightVideoListPopuoView : public AFightVideoListPopuoView {
 public:
  ABiaoFightVideoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

 protected:
  void sendReports() override;
  std::vector<nlohmann::json> rows() override;
};

}  // namespace dorvane
