/*
 * Gives the inherited verify two fields, sent and keyed in the same order.
 */
#include "application/controller/result/wdjsdk/UserWdjLoginController.h"

namespace dorvane {

void UserWdjLoginController::start(const Payload& data) {
  verify({kInterface, {{"openId", "openId"}, {"type", "type"}}, {"openId", "type"}, Call::True, Call::False}, data);
}

}  // namespace dorvane
