#pragma once
// The entry object. It prepares the device, builds the overlay layer drawn above the GPU display
// list (the native loading bar, the pre-game layer and the debug console host, bottom to top),
// and creates the root of the GPU display list, Game. It starts when it is added to the overlay
// stage.

#include <memory>
#include <string>

#include "ResourceModule.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/manager/DeviceServices.h"

namespace engine {
class Application;
}

namespace dorvane {

class DebugMediator;
class FormerManager;
class Game;
class LoadingPopuoView;
class OpeningEndLatch;

class vollun : public engine::Sprite {
 public:
  // Without device services the engine's are used.
  static std::shared_ptr<vollun> create(engine::Application& app, std::unique_ptr<DeviceServices> device = nullptr);
  vollun(engine::Application& app, std::unique_ptr<DeviceServices> device);
  ~vollun() override;

  // 1 when the maker text names iOS, else 2.
  static int systemFromMaker(const std::string& maker);

  const std::shared_ptr<Game>& game() const { return game_; }
  const std::shared_ptr<LoadingPopuoView>& loadingView() const { return loading_; }
  const std::shared_ptr<FormerManager>& formerManager() const { return former_; }
  const std::shared_ptr<engine::Sprite>& debugHost() const { return debugHost_; }
  DebugMediator* debugMediator() const { return debug_.get(); }

  // Whether this build carries the debug console (the CMake option DORVANE_DEBUG_CONSOLE).
  static bool debugConsoleBuilt();
  // Asks for the debug console at start (the command line's --debug-console); a build without
  // it shows none.
  void setDebugConsole(bool on) { debugConsoleAsked_ = on; }

 private:
  void start();
  void setUpDevice();
  void buildOverlay();
  void createRoot();

  engine::Application& app_;
  std::unique_ptr<DeviceServices> device_;
  ResourceModule fonts_;
  std::shared_ptr<OpeningEndLatch> opening_;
  std::shared_ptr<LoadingPopuoView> loading_;
  std::shared_ptr<FormerManager> former_;
  std::shared_ptr<engine::Sprite> debugHost_;
  std::unique_ptr<DebugMediator> debug_;
  std::shared_ptr<Game> game_;
  bool started_ = false;
  bool debugConsoleAsked_ = false;
  engine::Connection addedListener_;
};

}  // namespace dorvane
