#pragma once
// The entry to the start-up pipeline (mainLoad), and the launchers of the account and channel
// login requests that the login screens and the channel adapters use. Each launcher builds a new
// request of its class and starts it with the caller's data unchanged.
//
// Each launch is also recorded (launches(): class, interface and data) for tests.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/event/Payload.h"
#include "engine/signal/Connection.h"
#include "system/event/GameEvent.h"

namespace dorvane {

class GameConfigController;

class LoaderProxy {
  struct Token {
    explicit Token() = default;
  };

 public:
  using LoadedFun = std::function<void(GameEvent&)>;
  // Runs a start-up and calls its argument at the end; tests of what follows the start-up put one
  // in place of the real pipeline.
  using Pipeline = std::function<void(LoadedFun)>;

  struct Launch {
    std::string requestClass;
    std::string interfaceName;
    Payload data;
  };

  static LoaderProxy& getInstance();
  explicit LoaderProxy(Token);
  LoaderProxy(const LoaderProxy&) = delete;
  LoaderProxy& operator=(const LoaderProxy&) = delete;

  // Runs the start-up pipeline; mainLoaded gets the completion event once, when it has finished.
  void mainLoad(LoadedFun mainLoaded);
  std::size_t mainLoadCalls() const { return calls_; }
  // Null puts the real pipeline back.
  void setPipeline(Pipeline pipeline) { replacement_ = std::move(pipeline); }
  // The configuration stage of the running pipeline; null before mainLoad.
  const std::shared_ptr<GameConfigController>& configController() const { return pipeline_; }

  // Account requests (name, pwd, errorFun / name, errorFun / type, name, pwd, repwd, errorFun /
  // accId, serverId, returnFun / gender, name, errorFun).
  void loginServer(const Payload& data);
  void loginImei(const Payload& data);
  void registerServer(const Payload& data);
  void areaServer(const Payload& data);
  void roleServer(const Payload& data);
  // Channel login verifications; the adapters pass the build's channel code as "type".
  void sendWdjLogin(const Payload& data);
  void sendMiuiLogin(const Payload& data);
  void sendNineLogin(const Payload& data);
  void sendIapppayLogin(const Payload& data);
  void sendDownJoyLogin(const Payload& data);
  void sendBaiDuLogin(const Payload& data);
  void sendWanLogin(const Payload& data);
  void sendUcLogin(const Payload& data);
  void sendSnailLogin(const Payload& data);

  const std::vector<Launch>& launches() const { return launches_; }
  void clearLaunches() { launches_.clear(); }

 private:
  template <typename Request>
  void launch(const char* requestClass, const char* interfaceName, const Payload& data);

  std::size_t calls_ = 0;
  std::shared_ptr<GameConfigController> pipeline_;
  Pipeline replacement_;
  engine::Connection completeListener_;
  std::vector<Launch> launches_;
};

}  // namespace dorvane
