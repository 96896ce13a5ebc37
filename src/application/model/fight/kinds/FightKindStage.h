#pragma once
// Fight kind 1, a story stage: "initPve" with the stage and difficulty, the three turn requests,
// and the return to the story map (during the battle tutorial, its next step instead).

namespace dorvane {

class FightKindStage {
 public:
  static constexpr int kKind = 1;
  static constexpr int kTutorial = 2;
  static void registerKinds();
};

}  // namespace dorvane
