#pragma once
// "getAllGift": claims every gift of the box; the reply names the gifts that stay.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetAllGiftController : public BaseController {
 public:
  static constexpr const char* kInterface = "getAllGift";

  // Takes {completeFun: void()}; on success the list keeps the ids the reply names, an in-data result shows its error, then completeFun runs.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
