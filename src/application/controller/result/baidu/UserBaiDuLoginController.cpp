/*
 * Describes this channel's login check to the shared verify step; the callback runs only on a
 * refusal, without an argument.
 */
#include "application/controller/result/baidu/UserBaiDuLoginController.h"

namespace dorvane {

void UserBaiDuLoginController::start(const Payload& data) {
  verify({kInterface,
          {{"uid", "uid"}, {"session", "session"}, {"type", "type"}},
          {"uid", "session", "type"},
          Call::None,
          Call::NoArgument},
         data);
}

}  // namespace dorvane
