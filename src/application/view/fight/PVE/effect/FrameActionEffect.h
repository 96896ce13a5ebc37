#pragma once
// One battle effect clip built from a row of the effect table: the row's frames, played at the
// row's speed and scale, reporting "action_start" when shown, "action_enter_frame" (a BasicEvent
// carrying the row's FrameMark) on every display frame that shows a marked frame, and
// "action_end" once when a clip that does not loop has played through. Skipping to the result
// ("pve_btn_pass_fight" on fightPVESignal) drops the clip; after delEvent nothing more is raised.
//
// Whether the clip waits for play() has no default: held clips (fade in, then play) and clips that
// start when shown are chosen by every caller, so a held flight never starts on its own.

#include <memory>

#include "application/vo/object/ActionEffectObject.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FrameActionEffect : public engine::Sprite {
 public:
  static constexpr const char* ACTION_START = "action_start";
  static constexpr const char* ACTION_ENTER_FRAME = "action_enter_frame";
  static constexpr const char* ACTION_END = "action_end";

  FrameActionEffect(std::shared_ptr<const ActionEffectObject> row, bool isStop);
  ~FrameActionEffect() override;
  static std::shared_ptr<FrameActionEffect> create(std::shared_ptr<const ActionEffectObject> row, bool isStop) {
    return std::make_shared<FrameActionEffect>(std::move(row), isStop);
  }

  void play();
  void stop();
  void pause();
  // Drops the clip and every listener; the empty container stays until its owner removes it.
  void delEvent();

  bool hasClip() const { return effectMC != nullptr; }

  std::shared_ptr<const ActionEffectObject> effectData;
  engine::MovieClipPtr effectMC;
  const bool isStop;

 private:
  void onEnterFrame();

  engine::MovieClipPtr droppedMC_;
  engine::Connection skipConn_, addedConn_, frameConn_, completeConn_;
  bool ended_ = false;
};

using FrameActionEffectPtr = std::shared_ptr<FrameActionEffect>;

}  // namespace dorvane
