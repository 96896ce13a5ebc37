#pragma once
// The empty road of the chase: a spider lowers itself on its thread, spins its clip once and
// fades away, then the view takes itself off and reports the end once.

#include <functional>
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class SpiderShowView : public engine::Sprite {
 public:
  static constexpr float kDrop = 373;
  static constexpr double kDropSeconds = 0.4, kFadeSeconds = 0.3;

  SpiderShowView();
  ~SpiderShowView() override;

  void start(std::function<void()> done);

  const engine::ImagePtr& thread() const { return thread_; }
  const engine::ImagePtr& spider() const { return spider_; }
  const engine::MovieClipPtr& clip() const { return clip_; }

 private:
  void dropped();
  void spun();
  void finish();

  engine::ImagePtr thread_, spider_;
  engine::MovieClipPtr clip_;
  std::function<void()> done_;
  engine::Connection clipEnd_;
};

}  // namespace dorvane
