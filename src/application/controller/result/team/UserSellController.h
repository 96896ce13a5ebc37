#pragma once
// "sellCard": sells owned cards and equipment. The silver arrives in the update block; the
// selling screen's completeFun removes the sold records and redraws.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserSellController : public BaseController {
 public:
  static constexpr const char* kInterface = "sellCard";

  // {cards (the owned ids, each followed by ","), completeFun (void(), a record, never sent)}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
