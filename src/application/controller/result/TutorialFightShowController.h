#pragma once
// The "tutorialFightShow" request: tells the server that the tutorial's demonstration fight is
// shown. The fight itself is a fixed report the client carries: whatever rounds the reply holds
// are replaced by it before the battle opens, as a replay in the duel view.

#include "application/controller/BaseController.h"

namespace dorvane {

class TutorialFightShowController : public BaseController {
 public:
  static constexpr const char* kInterface = "tutorialFightShow";
  // The day and night backdrops of every arena fight.
  static constexpr const char* kArenaBackdrop = "30000001;30000002";

  void start(const Payload& data = Payload()) override;

  // The five rounds of the demonstration: the ready round with both line-ups, three battle rounds
  // and the end round (lost).
  static const nlohmann::json& demoRounds();
  // What the reply becomes before the battle opens: view 2, replayed, the demo's rounds with the
  // arena backdrop when the arena table names the first round's arena.
  static void completeReply(nlohmann::json& reply);
};

}  // namespace dorvane
