#pragma once
// Fight kind 10: the start and turn requests and the return screens, registered with
// FightProxy.

namespace dorvane {

class FightKindTower {
 public:
  static void registerKinds();
};

}  // namespace dorvane
