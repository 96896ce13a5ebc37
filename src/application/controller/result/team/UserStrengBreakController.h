#pragma once
// "upBiaoshiLevel": breaks a card through its level cap by consuming one same-name card. The
// handler only calls back: the break-through screen removes the consumed card and redraws.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserStrengBreakController : public BaseController {
 public:
  static constexpr const char* kInterface = "upBiaoshiLevel";

  // {upCardId, upResourceId, returnFun (void(), a record)}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
