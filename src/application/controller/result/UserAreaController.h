#pragma once
// The "selServer" request: enters the chosen server area. The reply's update block fills the
// player record first; then the server's rules become current, the server moves to the front of
// the recent servers, the list closes (returnFun), the notice page opens and, when the player
// closes it, the main hall. A UC build also reports the role to the channel.
//
// The error 100006 (no role on this server) records the server as recent all the same and opens
// role creation ("role_scenes_list_view" on areaViewSignal). Any other refusal shows its error
// text and leaves the list open; that is the one route the list has to tell the player why.
//
// data: "accId", "serverId" (whole numbers) and "returnFun" (std::function<void()>, optional).
// A server that is not in the server list, or under maintenance (stat 2), is not sent at all.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserAreaController : public BaseController {
 public:
  static constexpr const char* kInterface = "selServer";
  static constexpr int kNoRoleError = 100006;

  void start(const Payload& data = Payload()) override;

  // Whether a server can be entered: listed and not under maintenance.
  static bool canEnter(int serverId);

 private:
  void entered(int serverId);
  void refused(int serverId, const json& error);

  std::function<void()> returnFun_;
};

}  // namespace dorvane
