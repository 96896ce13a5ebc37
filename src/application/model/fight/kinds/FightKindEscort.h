#pragma once
// Fight kinds 6 and 8: the start and turn requests and the return screens, registered with
// FightProxy.

namespace dorvane {

class FightKindEscort {
 public:
  static void registerKinds();
};

}  // namespace dorvane
