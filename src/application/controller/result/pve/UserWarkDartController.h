#pragma once
// The sweep of a won stage: one run or ten. Its reply shows the bandit met on the way first,
// then the result popup, then hands back to the sweep popup's caller.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserWarkDartController : public BaseController {
 public:
  // data: pid, plevel, num, and completeFun, run after the result popup has been asked for.
  void start(const Payload& data = Payload()) override;

 private:
  void showResult(const json& reply);

  std::function<void()> completeFun_;
};

}  // namespace dorvane
