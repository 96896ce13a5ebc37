#pragma once
// Fight kinds 5 (a bandit) and 7 (a wanted monster): the server resolves them in one request and
// the battle replays it. The way back is the kind's end signal, which the start request listens
// on with the reply it got.

namespace dorvane {

class FightKindWanted {
 public:
  static void registerKinds();
};

}  // namespace dorvane
