#pragma once
// A keyframe chain of scales (and optionally opacities): the arrest stamp and the card-gained view.

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/display/DisplayObject.h"

namespace dorvane {

class SigninSlowAction {
 public:
  static SigninSlowAction& getInstance();
  SigninSlowAction(const SigninSlowAction&) = delete;
  SigninSlowAction& operator=(const SigninSlowAction&) = delete;

  // scales: the delay, the start scale, then one target per step (at least four entries).
  // alphas: the start opacity, then one target per step; used when it holds two or more.
  void starMovie(const engine::DisplayObjectPtr& object, std::vector<float> scales, std::vector<float> alphas = {},
                 double duration = 0.2, std::function<void()> complete = nullptr);

 private:
  SigninSlowAction() = default;
  struct Chain {
    std::weak_ptr<engine::DisplayObject> object;
    std::vector<float> scales, alphas;
    bool useAlpha = false;
    double duration = 0.2;
    std::function<void()> complete;
    std::shared_ptr<engine::Tween> tween;
  };
  void step(const std::shared_ptr<Chain>& chain, double delay);
  void finish(const std::shared_ptr<Chain>& chain);
  // The running chains; each leaves the list when its last step ends.
  std::vector<std::shared_ptr<Chain>> chains_;
};

}  // namespace dorvane
