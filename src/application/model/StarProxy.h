#pragma once
// The star-card offer: whether its popup was asked for, and the opening of that popup. The first
// ask runs the star request (which asks the server nothing); later asks open the popup directly.
// Logout forgets the flag, like every per-player state.

#include "application/model/LogoutReset.h"

namespace dorvane {

class StarProxy {
 public:
  static StarProxy& getInstance();
  StarProxy(const StarProxy&) = delete;
  StarProxy& operator=(const StarProxy&) = delete;

  // Set once the popup has been asked for.
  bool isTrue = false;

  // Opens "popup_star_view", every call.
  void sendGetStar();

  // Logout.
  void dispose() { isTrue = false; }

 private:
  StarProxy() = default;

  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
