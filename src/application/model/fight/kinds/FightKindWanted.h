#pragma once
// Fight kinds 5 and 7: the start and turn requests and the return screens, registered with
// FightProxy.

namespace dorvane {

class FightKindWanted {
 public:
  static void registerKinds();
};

}  // namespace dorvane
