#pragma once
// Fight kind 9, the tutorial's demonstration fight: started by the tutorial script, sent as
// "tutorialFightShow" and replayed from the fixed report the client carries.

namespace dorvane {

class FightKindDemo {
 public:
  static constexpr int kKind = 9;
  static constexpr const char* kName = "新手引导高级战斗";

  static void registerKinds();
};

}  // namespace dorvane
