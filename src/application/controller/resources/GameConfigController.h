#pragma once
// The configuration stage of the start-up, and the chain of the stages after it. start() reads the
// start-up configuration "config.html" (one JSON object) from the packaged configuration folder,
// applies its keys in order, then runs the version list (skipped in a debug build), the table
// stage and the asset stage, each from the completion of the one before. When the asset stage has
// completed, "complete" is dispatched once.
//
// A configuration that is missing, is not a JSON object or has no "config" list stops the start
// after this stage, with a trace line saying why.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/event/EventDispatcher.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class GameConfigController : public engine::EventDispatcher, public std::enable_shared_from_this<GameConfigController> {
 public:
  using json = nlohmann::json;
  // The asset stage as the pipeline drives it: started with the whole configuration, it calls
  // done once when the queue is loaded and handed out.
  using AssetStage = std::function<void(const json& config, std::function<void()> done)>;

  static constexpr const char* FILE_NAME = "config.html";

  // Must be owned by a shared_ptr: the stages call back into it.
  GameConfigController() = default;

  void start();

  // Applies the keys of a start-up configuration to the global configuration (a key that is
  // absent or null changes nothing). The screen table is kept for its owner.
  static void applyConfig(const json& config);

  // Replaces the asset stage (null: AssetsController's).
  static void setAssetStage(AssetStage stage);

  // How far the start got: "config", "versionList", "tables", "assets", "complete"; "stopped"
  // when the configuration did not allow it to go on.
  const std::string& stage() const { return stage_; }
  const json& config() const { return config_; }

 private:
  void versionListStage();
  void tableStage();
  void assetStage();
  void finish();
  static AssetStage& assetStageSlot();

  json config_;
  std::string stage_ = "config";
  engine::Connection tablesListener_;
};

}  // namespace dorvane
