#pragma once
// The common shape of the channel login verifications: the channel's credentials go to the login
// host (apiLoginPath, or apiMainPath while that is unset); the reply's accId becomes the game
// account and the server list opens. The channel adapter's login callback ("loginFunc") hears of
// the outcome as each channel's class says.
//
// "loginFunc" in the data may be a std::function<void(bool)> or a std::function<void()>. A
// callback the channel calls "with no argument" gets false when it takes a flag; a flag the
// channel passes is dropped for a callback that takes none.

#include <functional>
#include <string>
#include <vector>

#include "application/controller/BaseController.h"

namespace dorvane {

class ChannelLoginController : public BaseController {
 public:
  // How a channel's class calls its login callback on an outcome.
  enum class Call { None, NoArgument, True, False };

  struct Field {
    // The field name in the body.
    std::string name;
    // The key of the caller's data it is copied from.
    std::string from;
  };

  struct Shape {
    std::string interfaceName;
    std::vector<Field> body;
    // Body field names in the order the request key takes them.
    std::vector<std::string> keyOrder;
    Call onSuccess = Call::None;
    Call onError = Call::None;
  };

 protected:
  // Builds, signs and sends the body; nothing is sent for an interface without a path.
  void verify(const Shape& shape, const Payload& data);

 private:
  void succeeded(const json& data);
  void failed();
  void callLoginFunc(Call how) const;

  Call onSuccess_ = Call::None;
  Call onError_ = Call::None;
  std::function<void(bool)> loginFunc_;
  std::function<void()> loginFuncPlain_;
};

}  // namespace dorvane
