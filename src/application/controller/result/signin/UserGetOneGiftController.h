#pragma once
// "getGift": claims one gift of the box.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetOneGiftController : public BaseController {
 public:
  static constexpr const char* kInterface = "getGift";

  // Takes {giftId, completeFun: void()}; on success the gift leaves the list, then completeFun runs.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
