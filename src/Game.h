#pragma once
// The root of the GPU display list. Once on the stage it drives the frame callback list; when the
// opening has ended it runs the start-up pipeline, then puts the game background behind
// everything and builds the layer stack, which requests the login screen.

#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/event/GameEvent.h"

namespace dorvane {

class ApplicationMediator;
class OpeningEndLatch;

class Game : public engine::Sprite {
 public:
  static std::shared_ptr<Game> create(std::shared_ptr<OpeningEndLatch> opening);
  explicit Game(std::shared_ptr<OpeningEndLatch> opening);

  // The completion function of the start-up pipeline.
  void gameConfigLoaded(GameEvent& event);
  // Builds and adds the layer stack.
  void initLoaded();

  const std::shared_ptr<ApplicationMediator>& appView() const { return appView_; }
  const engine::ImagePtr& background() const { return background_; }
  bool pipelineStarted() const { return pipelineStarted_; }

 private:
  void addedToStage();
  void startPipeline();
  void showBackground();

  std::shared_ptr<OpeningEndLatch> opening_;
  std::shared_ptr<ApplicationMediator> appView_;
  engine::ImagePtr background_;
  bool pipelineStarted_ = false;
  engine::Connection addedListener_;
};

}  // namespace dorvane
