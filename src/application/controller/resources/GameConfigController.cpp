/*
 * Leads the start-up from the configuration file to its complete event. start() reads and applies
 * the file, then the stages follow one another through callbacks: version list (left out in
 * debug), tables, assets, finish. stage_ names the current step, or "stopped" when the
 * configuration cannot be used, and then no event follows. The callbacks hold weak pointers, so
 * the controller must be owned by a shared_ptr, and once it is released the chain no longer
 * advances.
 */
#include "application/controller/resources/GameConfigController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/RegisterClass.h"
#include "application/controller/resources/AssetsController.h"
#include "application/controller/resources/ConfigXMLController.h"
#include "application/controller/resources/ReadVersionController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/model/ModuleProxy.h"
#include "engine/data/Json.h"
#include "engine/io/FileSystem.h"
#include "system/event/GameEvent.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// Treats a null like a missing key, so a null in the file leaves the current setting in place.
const json* present(const json& config, const char* key) {
  const json* v = engine::findKey(config, key);
  return v && !v->is_null() ? v : nullptr;
}

void applyText(const json& config, const char* key, std::string& field) {
  // The current value is also the fallback for the conversion.
  if (const json* v = present(config, key)) field = engine::asString(*v, field);
}

// A size as an integer, the fraction dropped; a value that is no number keeps the size.
void applySize(const json& config, const char* key, int& field) {
  if (const json* v = present(config, key)) field = engine::asInt(*v, field);
}

}  // namespace

GameConfigController::AssetStage& GameConfigController::assetStageSlot() {
  // A function-local static exists from its first use, so setAssetStage can be called at any
  // moment, even during static initialization.
  static AssetStage stage;
  return stage;
}

void GameConfigController::setAssetStage(AssetStage stage) { assetStageSlot() = std::move(stage); }

void GameConfigController::applyConfig(const json& config) {
  GameConfig& c = GameConfig::getInstance();
  applyText(config, "version", c.mainVersion);
  applyText(config, "configVersion", c.configVersion);
  applyText(config, "language", c.languageVersion);
  applySize(config, "stageWidth", c.stageWidth);
  applySize(config, "stageHeight", c.stageHeight);
  // The file has been read by now; the folder only matters to later readers.
  applyText(config, "staticHost", c.staticConfigPath);
  if (const json* host = present(config, "httpHost")) {
    c.apiMainPath = engine::asString(*host, c.apiMainPath);
    // Both paths change together; without "httpHost" neither is touched.
    c.apiLoginPath = c.apiMainPath;
  }
  if (const json* commands = present(config, "httpCommand")) c.setHttpInterface(*commands);
  applyText(config, "socketHost", c.socketHost);
  applyText(config, "socketPort", c.socketPort);
  if (const json* commands = present(config, "socketCommand")) c.setSocketInterface(*commands);
  // The screen routing reads the screen table; until it is built the rows wait for it here.
  if (const json* modules = present(config, "modules")) TableKeeper::getInstance().keep("modules", {nullptr, *modules});
}

void GameConfigController::start() {
  stage_ = "config";
  const GameConfig& c = GameConfig::getInstance();
  const std::string path = c.staticConfigPath + FILE_NAME;
  auto text = engine::FileSystem::getInstance().readApp(path);
  if (!text) {
    std::fprintf(stderr, "[start-up] %s is missing; the start stops here\n", path.c_str());
    stage_ = "stopped";
    return;
  }
  std::string error;
  auto parsed = engine::parseJson(*text, error);
  if (!parsed || !parsed->is_object()) {
    std::fprintf(stderr, "[start-up] %s is not a JSON object (%s); the start stops here\n", path.c_str(),
                 parsed ? "another JSON value" : error.c_str());
    stage_ = "stopped";
    return;
  }
  config_ = std::move(*parsed);
  // Has to precede the table stage, which reads mainVersion for its request and apiMainPath for
  // the download addresses.
  applyConfig(config_);
  // Only a missing or null list stops the start. Another kind of value passes, and
  // ConfigXMLController::start logs it and goes on with no tables.
  if (!present(config_, "config")) {
    std::fprintf(stderr, "[start-up] %s has no \"config\" list; the start stops here\n", path.c_str());
    stage_ = "stopped";
    return;
  }
  if (GameConfig::getInstance().isDebug) {
    tableStage();
  } else {
    versionListStage();
  }
}

void GameConfigController::versionListStage() {
  stage_ = "versionList";
  std::weak_ptr<GameConfigController> weak = shared_from_this();
  ReadVersionController::getInstance().start([weak] {
    if (auto self = weak.lock()) self->tableStage();
  });
}

void GameConfigController::tableStage() {
  stage_ = "tables";
  ConfigXMLController& tables = ConfigXMLController::getInstance();
  std::weak_ptr<GameConfigController> weak = shared_from_this();
  // Registered before tables.start(), so the event is not missed even if the stage ends within
  // that call.
  tablesListener_ = tables.addEventListenerOnce(GameEvent::COMPLETE, [weak](engine::Event&) {
    if (auto self = weak.lock()) self->assetStage();
  });
  tables.start(config_["config"]);
}

void GameConfigController::assetStage() {
  stage_ = "assets";
  tablesListener_.disconnect();
  // The class registry is filled once the tables are up to date, and the screen table goes to its
  // holder before any screen host exists.
  RegisterClass::setRegisterClass();
  // Without a "modules" value in the configuration nothing was kept under that name, and
  // ModuleProxy is left as it is.
  if (const auto* modules = TableKeeper::getInstance().find("modules"); modules && modules->value)
    ModuleProxy::getInstance().setModule(*modules->value);
  std::weak_ptr<GameConfigController> weak = shared_from_this();
  auto done = [weak] {
    if (auto self = weak.lock()) self->finish();
  };
  // A stage set through setAssetStage takes the place of AssetsController. Whichever runs must
  // call done, or stage_ stays at "assets" and the complete event never comes.
  if (const AssetStage& stage = assetStageSlot()) stage(config_, done);
  else AssetsController::getInstance().runStage(config_, done);
}

void GameConfigController::finish() {
  // A repeated call of done ends here, so the event goes out once. The stage is set before the
  // dispatch, which also covers a call made from within a listener.
  if (stage_ == "complete") return;
  stage_ = "complete";
  GameEvent complete(GameEvent::COMPLETE, {}, false);
  dispatchEvent(complete);
}

}  // namespace dorvane
