#pragma once
// Fight kinds 2, 3 and 4: the start and turn requests and the return screens, registered with
// FightProxy.

namespace dorvane {

class FightKindArena {
 public:
  static void registerKinds();
};

}  // namespace dorvane
