#pragma once
// The own-cart list of the athletics scene: the player's carts on the road with their countdowns,
// and the buttons to take a new cart on, to ask again and to open the escort reports.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/athletics/ATuoBiaoListItemView.h"
#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"

namespace dorvane {

class ATuobiaoListPopuoView : public AthleticsListPopuoView {
 public:
  ATuobiaoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();

 private:
  void build() override;
  void closing() override;
  void leaveFor(const char* name);

  TButtonPtr accept_, refresh_, report_;
  std::vector<std::weak_ptr<ATuoBiaoListItemView>> rows_;
  int fills_ = 0;
};

}  // namespace dorvane
