#pragma once
// "updateLayout": puts an owned card into a line-up slot. The reply's update block rewrites the
// line-up; the card that stood in the slot when the request started then leaves the line-up, and
// the line-up screen is rebuilt on that slot.

#include "application/controller/BaseController.h"
#include "application/vo/object/CardObject.h"

namespace dorvane {

class TeamUpdateCardController : public BaseController {
 public:
  static constexpr const char* kInterface = "updateLayout";

  // {userCardId, pos}.
  void start(const Payload& data = Payload()) override;

 private:
  void onPlaced(const json& reply);

  double userCardId_ = 0;
  int pos_ = 0;
  CardPtr before_;
};

}  // namespace dorvane
