#pragma once
// The common shape of one turn request of a fight: the player's uId and tId, and for a played turn
// the chosen cards' ids ("biaoshiId") and the monster, go to the kind's interface (the end of a
// turn and automatic play send uId and tId alone); the whole reply reaches the battle tagged with
// the kind's fight type, and then the caller's "getFun" hears whether the turn was automatic.
//
// A turn that fails on any route, or whose reply holds no round the battle can play (taken as an
// unreadable reply: nothing in it is applied), ends the fight as the flee button does and shows
// its route's prompt over the screen the player is back on: the battle would otherwise wait for
// good.

#include <string>

#include "application/controller/BaseController.h"

namespace dorvane {

class FightTurnController : public BaseController {
 public:
  // Whether the caller hears that the server played the turn (automatic play) or the player did.
  enum class Play { ByHand, Automatic };

 protected:
  void playTurn(const Payload& data, const std::string& interfaceName, int fightType);
  void endTurn(const Payload& data, const std::string& interfaceName, int fightType, Play play = Play::ByHand);

 private:
  void beginTurnSend();
  void requestTurn(const Payload& data, const std::string& interfaceName, int fightType, Play play);
};

}  // namespace dorvane
