#pragma once
// What the stamina requests between friends share: the friend's uid and name sent beside the
// player's, and on the answer the award line naming the friend, then the caller's completion.

#include <string>

#include "application/controller/BaseController.h"

namespace dorvane {

class FriendPowerController : public BaseController {
 protected:
  // Takes {uid: the friend's, name, completeFun: void()}; the award line reads
  // `before` + name + `after`.
  void sendPower(const Payload& data, const char* interfaceName, const char* before, const char* after);
};

}  // namespace dorvane
