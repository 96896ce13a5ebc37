#pragma once
// The cloud transition a fight opens behind: eight clouds drift in from both sides while the
// screen fades to white; once it is covered (the merge, 0.6 s after the start) the start callback
// sends the fight's first request; hide() plays the same timeline backwards to reveal the battle,
// and from then on the clouds take no touches.
// One cloud at a time for the whole client; opening the login screen drops it at once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class LoadingCloud : public engine::Sprite {
  struct Key {};

 public:
  enum State { Idle = 0, Closing = 1, Covered = 2, Opening = 3, Ended = 4 };
  using Fun = std::function<void()>;

  // One row of the cloud table, in design points; delay in frames of 1/60 s.
  struct CloudRow {
    float startX, startY, scaleX;
    int delay;
    float endX;
  };
  static const std::vector<CloudRow>& imgInfo();
  static constexpr double kFrameTime = 1.0 / 60;
  static constexpr double kDuration = 0.6;

  explicit LoadingCloud(Key);
  ~LoadingCloud() override;

  // The current cloud, made (and listening for the login screen) when there is none.
  static std::shared_ptr<LoadingCloud> createInstance();
  // The current cloud, or null; makes none.
  static std::shared_ptr<LoadingCloud> current();

  // Sets the fight-load flag and replaces the start callback. An idle cloud builds the transition
  // into the container and starts closing; a closing one runs the callback at its merge; a covered
  // one runs it at once; a parting one closes again; an ended one hands the start to a new cloud.
  // So every start sends its request.
  void start(const std::shared_ptr<engine::DisplayObjectContainer>& container, Fun startComplete);
  // Clears the fight-load flags and replaces the finish callback; opens at once when covered,
  // right after the merge while closing or idle.
  void hide(Fun complete);

  State state() const { return state_; }
  bool isShow() const { return isShow_; }
  bool hidePending() const { return hidePending_; }
  // Run at the merge after the start callback; nothing sets it today.
  Fun dealPrevFun;

  const std::vector<engine::ImagePtr>& clouds() const { return clouds_; }
  const std::shared_ptr<engine::Quad>& whiteQuad() const { return white_; }

 private:
  static std::shared_ptr<LoadingCloud>& slot();
  void build(const std::shared_ptr<engine::DisplayObjectContainer>& container);
  void merge();
  void open();
  void end(bool fromTimeline);

  State state_ = Idle;
  bool isShow_ = false;
  bool hidePending_ = false;
  Fun startFun_;
  Fun finishFun_;
  std::shared_ptr<engine::Timeline> timeline_;
  std::shared_ptr<engine::Quad> white_;
  std::shared_ptr<engine::Sprite> cloudBox_;
  std::vector<engine::ImagePtr> clouds_;
  engine::Connection scenes_;
};

using LoadingCloudPtr = std::shared_ptr<LoadingCloud>;

}  // namespace dorvane
