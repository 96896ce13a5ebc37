/*
 * Describes the 91 session check to the shared verify: which fields to send and how the login
 * callback is answered.
 */
#include "application/controller/result/ninesdk/UserNineLoginController.h"

namespace dorvane {

void UserNineLoginController::start(const Payload& data) {
  verify({kInterface,
          {{"uid", "uid"}, {"session", "session"}, {"type", "type"}},
          {"uid", "session", "type"},
          Call::True,
          Call::False},
         data);
}

}  // namespace dorvane
