#pragma once
// "autoEquipLayout": lets the server equip one line of the line-up. The placement arrives in the
// reply's update block; the line-up screen is then rebuilt on that line.

#include "application/controller/BaseController.h"

namespace dorvane {

class YiJianTeamUpdateEquipController : public BaseController {
 public:
  static constexpr const char* kInterface = "autoEquipLayout";

  // {layout_line}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
