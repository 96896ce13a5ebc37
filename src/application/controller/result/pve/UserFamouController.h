#pragma once
// Claims one fame reward that has reached its threshold.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserFamouController : public BaseController {
 public:
  // {famou: the FamouObject, completeFun(const std::vector<std::string>& awards)}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
