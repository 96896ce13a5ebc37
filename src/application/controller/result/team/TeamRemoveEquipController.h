#pragma once
// "removeEquip": takes a piece of equipment off its place. The placement arrives in the reply's
// update block; the line-up screen is then rebuilt on that line.

#include "application/controller/BaseController.h"

namespace dorvane {

class TeamRemoveEquipController : public BaseController {
 public:
  static constexpr const char* kInterface = "removeEquip";

  // {userCardId, layout_line, layout_pos}: the piece and its current place.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
