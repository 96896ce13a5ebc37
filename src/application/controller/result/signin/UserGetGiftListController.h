#pragma once
// "getGifts": the gift box's list; its reply opens the gift box.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetGiftListController : public BaseController {
 public:
  static constexpr const char* kInterface = "getGifts";

  // Takes nothing of its own.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
