/*
 * Describes the login check as body fields, key order and callback modes, and leaves the rest to
 * the inherited verify.
 */
#include "application/controller/result/uc/UserUcLoginController.h"

namespace dorvane {

void UserUcLoginController::start(const Payload& data) {
  verify({kInterface,
          {{"session", "session"}, {"serverid", "serverid"}, {"type", "type"}},
          {"session", "type", "serverid"},
          Call::None,
          Call::NoArgument},
         data);
}

}  // namespace dorvane
