/*
 * Describes this channel's login check to the shared verify step, pairing each body field with the
 * caller's field.
 */
#include "application/controller/result/downjoy/UserDownJoyLoginController.h"

namespace dorvane {

void UserDownJoyLoginController::start(const Payload& data) {
  verify({kInterface,
          {{"uid", "uid"}, {"session", "token"}, {"type", "type"}},
          {"uid", "session", "type"},
          Call::True,
          Call::False},
         data);
}

}  // namespace dorvane
