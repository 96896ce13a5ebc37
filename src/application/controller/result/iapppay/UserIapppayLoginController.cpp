/*
 * Passes openId and type to the shared verify, which answers the login callback with true or
 * false.
 */
#include "application/controller/result/iapppay/UserIapppayLoginController.h"

namespace dorvane {

void UserIapppayLoginController::start(const Payload& data) {
  verify({kInterface, {{"openId", "openId"}, {"type", "type"}}, {"openId", "type"}, Call::True, Call::False}, data);
}

}  // namespace dorvane
