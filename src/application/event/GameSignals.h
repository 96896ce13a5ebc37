#pragma once
// The hub of named signals through which the parts of the client talk without holding each other:
// a part that wants a screen opened, a prompt shown, the spinner raised or a scene's sub-view
// switched dispatches the named signal, and whoever listens at that moment acts on it. The signals
// are created when the program starts and never replaced; listeners keep the Connection that add()
// returns and are unhooked when it goes.

#include <memory>

#include "application/event/Payload.h"
#include "application/vo/object/AwardObject.h"
#include "application/vo/object/PromptObject.h"
#include "engine/signal/Signal.h"

namespace dorvane {

class GameSignals {
 public:
  GameSignals() = delete;

  // Two values, the story map's bottom panel: visible, and the point to show (0 unless given).
  class BottomViewSignal : public engine::Signal<bool, int> {
   public:
    void dispatch(bool visible, int pointId = 0) const { engine::Signal<bool, int>::dispatch(visible, pointId); }
  };

  using Plain = engine::Signal<>;
  using Named = engine::Signal<const Payload&>;

  // The opening logos are over; the display root starts the start-up pipeline.
  static inline Plain openingEndSignal;
  // The first entry scene has its textures; the native loading bar goes.
  static inline Plain startupSignal;
  static inline Plain gameBottomMaskSignal;
  // {name, data}: debug console requests.
  static inline Named dubugSignal;
  // true shows, false hides the cover between two scenes.
  static inline engine::Signal<bool> changeViewSignal;
  // Shows or hides the top background band.
  static inline engine::Signal<bool> topViewSignal;
  // {name, data}: open a popup or an info view by name.
  static inline Named popupViewSignal;
  // {name, data}: open a scene by name.
  static inline Named scenesViewSignal;
  static inline Plain errorViewSignal;
  // Refresh the main hall's player bar.
  static inline Plain upDataUserInfoSignal;
  // The busy spinner.
  static inline Plain showLoadingSignal;
  static inline Plain hideLoadingSignal;
  // A modal message box.
  static inline engine::Signal<const std::shared_ptr<PromptObject>&> promptSignal;
  // {name: "guide_view", pointId}: the stage guide of a story-map point.
  static inline Named guideSignal;
  static inline Plain newGuideSignal;
  static inline Plain otherLoginSignal;
  static inline Plain logoutSignal;
  // Show the transition view.
  static inline Plain showTransitions;
  static inline Plain submitScoreSignal;
  static inline Plain submitScoreSuccessSignal;
  static inline Plain appleStoreListSignal;
  static inline Plain rechargeBuySignal;
  static inline Plain updataPKRoomListSignal;
  static inline Plain PKHeartSignal;
  // A gain to show.
  static inline engine::Signal<const std::shared_ptr<AwardObject>&> AwardSignal;
  // A badge notice from the chat socket: its command type 8002, 8003 or 8004.
  static inline engine::Signal<int> chatPromptSignal;
  // Sub-view switches of the scenes: {name, ...} with further keys per view.
  static inline Named loginViewSignal;
  static inline Named areaViewSignal;
  static inline Named mainViewSignal;
  static inline Named settingViewSignal;
  static inline Named brightViewSignal;
  // {name: the map's background image id, mapId, onComplete}.
  static inline Named brightBgViewSignal;
  static inline BottomViewSignal brightBottomViewSignal;
  // The map whose stage points are to be laid out.
  static inline engine::Signal<int> brightTollgeteSignal;
  static inline Named teamViewSignal;
  static inline Named backpackViewSignal;
  static inline Named emailViewSignal;
  // {name: "fight_goin_pve_view" or "fight_goin_pvp_view", data: the fight reply}.
  static inline Named fightViewSignal;
  static inline Named friendViewSignal;
  static inline Named strengthenViewSignal;
  static inline Named banditsViewSignal;
  static inline Named shopViewSignal;
  static inline Named shopSelectViewSignal;
  // A recharge result arrived.
  static inline Plain rechangeViewSignal;
  static inline Named wantedViewSignal;
  static inline Named activityViewSignal;
  static inline Named fundViewSignal;
  // {name}: a battle button was pressed.
  static inline Named fightPVESignal;
  // A bandit fight, or a wanted-monster fight, has ended.
  static inline Plain fightBanditsSignal;
  static inline Plain fightWantedSignal;
  // The fight reply whose rounds the battle appends.
  static inline Named fightPVEReportSignal;
  static inline Named athleticsViewSignal;
  static inline Named pvpRankViewSignal;
  // {name: "open_tutorial"}.
  static inline Named tutorialSignal;
  static inline Named pataSignal;
};

}  // namespace dorvane
