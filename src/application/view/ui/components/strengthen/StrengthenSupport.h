#pragma once
// What the strengthening, backpack and selling screens share: the player record's redraw that a screen
// holds while it is open and lets go of only while it is still its own, the VIP share figure,
// and the particle stages of a successful strengthening.

#include <functional>
#include <memory>
#include <vector>

#include "application/model/AppModelList.h"
#include "engine/display/Geometry.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"

namespace engine {
class DisplayObjectContainer;
class ParticleSystem;
class ParticleClock;
}  // namespace engine

namespace dorvane {

class StrengthenSupport {
 public:
  StrengthenSupport() = delete;

  // The redraw a screen installs in UserObject.reBound: the screen's userInfo(), while it lives.
  template <typename View>
  struct PlayerRedraw {
    std::weak_ptr<View> view;
    const View* owner = nullptr;
    void operator()() const {
      if (auto v = view.lock()) v->userInfo();
    }
  };
  template <typename View>
  static void holdRedraw(const std::shared_ptr<View>& view) {
    if (auto user = AppModelList::getInstance().cdataModel().userObject) user->reBound = PlayerRedraw<View>{view, view.get()};
  }
  // A later screen may have put its own in place: that one stays.
  template <typename View>
  static void releaseRedraw(const View* view) {
    auto user = AppModelList::getInstance().cdataModel().userObject;
    if (!user) return;
    const auto* hook = user->reBound.template target<PlayerRedraw<View>>();
    if (hook && hook->owner == view) user->reBound = nullptr;
  }

  // The VIP share of the cost for the player's VIP level (100 without a row): below 100 it shows
  // in the panel in bitmap digits and the grey stand-in hides; otherwise the stand-in shows.
  static int showVip(const TPanelPtr& panel, const TImagePtr& grey);

  // The particles a screen has running, ended with the screen.
  struct Stages {
    std::vector<std::shared_ptr<engine::ParticleSystem>> systems;
    std::vector<std::shared_ptr<engine::ParticleClock>> clocks;
    void stop();
  };
  // Plays the particle set in the container from one point to another over the stage time, then
  // calls next; a set missing from the particle list skips its stage and calls next at once.
  static void playStage(Stages& stages, const char* set, engine::DisplayObjectContainer* container, engine::Point from,
                        engine::Point to, std::function<void()> next);
};

}  // namespace dorvane
