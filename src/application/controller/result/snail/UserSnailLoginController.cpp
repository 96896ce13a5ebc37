/*
 * Describes the session check to the shared channel login, which runs it: the interface, its
 * fields and their key order.
 */
#include "application/controller/result/snail/UserSnailLoginController.h"

namespace dorvane {

void UserSnailLoginController::start(const Payload& data) {
  verify({kInterface,
          {{"uid", "uid"}, {"session", "session"}, {"type", "type"}},
          {"uid", "session", "type"},
          Call::None,
          Call::False},
         data);
}

}  // namespace dorvane
