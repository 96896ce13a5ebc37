#pragma once
// "updatEquip": puts an owned piece of equipment on a place of a line. The reply's update block
// rewrites the placement; the piece that was worn there when the request started is then taken
// off, and the line-up screen is rebuilt on that line.

#include "application/controller/BaseController.h"
#include "application/vo/object/EquipObject.h"

namespace dorvane {

class TeamUpdateEquipController : public BaseController {
 public:
  static constexpr const char* kInterface = "updatEquip";

  // {userCardId, layout_line, layout_pos}.
  void start(const Payload& data = Payload()) override;

 private:
  void onWorn(const json& reply);

  double userCardId_ = 0;
  int line_ = 0;
  int place_ = 0;
  EquipPtr before_;
};

}  // namespace dorvane
