#pragma once
// Fight kind 1: the start and turn requests and the return screens, registered with
// FightProxy.

namespace dorvane {

class FightKindStage {
 public:
  static void registerKinds();
};

}  // namespace dorvane
