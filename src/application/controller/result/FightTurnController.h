#pragma once
// The common shape of one played turn of a fight: the player's uId and tId, the chosen cards'
// ids ("biaoshiId") and the monster go to the kind's interface (the end of a turn sends uId and
// tId alone); the whole reply reaches the battle tagged with the kind's fight type, and then the
// caller's "getFun" hears that the turn was played by hand (false).

#include <string>

#include "application/controller/BaseController.h"

namespace dorvane {

class FightTurnController : public BaseController {
 public:
  // What a reply of null means to the kind.
  enum class NullReply {
    // Nothing reaches the battle and the turn does not go on.
    Ignored,
    // Taken as an empty reply.
    Empty,
  };

 protected:
  void playTurn(const Payload& data, const std::string& interfaceName, int fightType, NullReply nullReply);
  void endTurn(const Payload& data, const std::string& interfaceName, int fightType, NullReply nullReply);

 private:
  void beginTurnSend();
  void requestTurn(const Payload& data, const std::string& interfaceName, int fightType, NullReply nullReply);
};

}  // namespace dorvane
