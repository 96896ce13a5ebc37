#pragma once
// The "sendMailToSystem" request. A mail to the game's staff. A success without a data block shows the
// mail list again; on any other end the writing form stays as the player left it.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserSendEmailController : public BaseController {
 public:
  static constexpr const char* kInterface = "sendMailToSystem";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
