#pragma once
// The "delMail" request. Deletes a player mail on the server; the mail leaves the list once the server confirms without
// a data block.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserDeleteEmailController : public BaseController {
 public:
  static constexpr const char* kInterface = "delMail";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
