#pragma once
// The busy spinner of the pre-game layer: a dimmed full-screen overlay with a spinning clip, shown
// and hidden on showLoadingSignal and hideLoadingSignal. Shows are not counted: every show restarts
// the spin, and one hide ends the spinner however many shows came before. While it shows, the GPU
// display root takes no touches.

#include <memory>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class SwitchLoadingUI;

class LoadingManager : public engine::Sprite {
 public:
  static std::shared_ptr<LoadingManager> create();
  LoadingManager();
  ~LoadingManager() override;

  void show();
  void hide();
  bool shown() const;

  const std::shared_ptr<SwitchLoadingUI>& clip() const { return clip_; }
  const std::shared_ptr<engine::Quad>& dim() const { return dim_; }

 private:
  void addedToStage();

  std::shared_ptr<SwitchLoadingUI> clip_;
  std::shared_ptr<engine::Quad> dim_;
  engine::Connection added_;
  engine::Connection showListener_;
  engine::Connection hideListener_;
};

}  // namespace dorvane
