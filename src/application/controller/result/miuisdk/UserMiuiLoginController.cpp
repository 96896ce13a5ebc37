/*
 * Describes the Xiaomi session check to the shared verify: which fields to send and how the login
 * callback is answered.
 */
#include "application/controller/result/miuisdk/UserMiuiLoginController.h"

namespace dorvane {

void UserMiuiLoginController::start(const Payload& data) {
  verify({kInterface,
          {{"uid", "uid"}, {"session", "session"}, {"type", "type"}},
          {"uid", "session", "type"},
          Call::True,
          Call::False},
         data);
}

}  // namespace dorvane
