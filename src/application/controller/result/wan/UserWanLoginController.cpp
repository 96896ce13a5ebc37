/*
 * Passes the inherited verify one description: the body fields, the key order and how loginFunc is
 * called.
 */
#include "application/controller/result/wan/UserWanLoginController.h"

namespace dorvane {

void UserWanLoginController::start(const Payload& data) {
  verify({kInterface,
          {{"uid", "uid"}, {"session", "session"}, {"type", "type"}},
          {"uid", "session", "type"},
          Call::None,
          Call::NoArgument},
         data);
}

}  // namespace dorvane
