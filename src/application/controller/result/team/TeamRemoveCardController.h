#pragma once
// "removeLayout": empties a line-up slot. The line-up arrives in the reply's update block; the
// line-up screen is then rebuilt on that slot.

#include "application/controller/BaseController.h"

namespace dorvane {

class TeamRemoveCardController : public BaseController {
 public:
  static constexpr const char* kInterface = "removeLayout";

  // {userCardId (the line-up row sends 0), pos}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
