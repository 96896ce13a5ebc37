#pragma once
// The "selVit" request: asks the server to refresh the player's stamina (the client sends it by
// itself at the set hours). The outcome arrives in the reply's update block.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserSelVitController : public BaseController {
 public:
  static constexpr const char* kInterface = "selVit";

  // Takes no data.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
