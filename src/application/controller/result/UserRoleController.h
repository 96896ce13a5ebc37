#pragma once
// The "creatUser" request: creates the player's role on the chosen server area (accId and areaid
// of the configuration). On success, with the player record of the same reply in place: the
// record's server rules become current, the role screens close ("role_scenes_close" on
// areaViewSignal), the notice page opens and then the main hall. A refusal hands the error ids to
// the role screen (100008/100009 are the role-name messages).
//
// data: "gender" (whole number), "name" (text) and "errorFun" (AccountSteps::ErrorIdsFun).

#include "application/controller/BaseController.h"
#include "application/controller/result/AccountSteps.h"

namespace dorvane {

class UserRoleController : public BaseController {
 public:
  static constexpr const char* kInterface = "creatUser";

  void start(const Payload& data = Payload()) override;

 private:
  AccountSteps::ErrorIdsFun errorFun_;
};

}  // namespace dorvane
