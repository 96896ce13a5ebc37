#include "application/controller/resources/AssetsController.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/controller/resources/ConfigXMLController.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/MCTextureProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Json.h"
#include "system/event/GameEvent.h"
#include "system/utils/tcontrol/NineSliceBgMediator.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// The rows of a list as a table from name to row; rows without a name cannot be looked up.
json byName(const json& rows) {
  json table = json::object();
  for (const json& row : rows) {
    const std::string name = engine::readString(row, "name");
    if (!name.empty()) table[name] = row;
  }
  return table;
}

}  // namespace

AssetsController& AssetsController::getInstance() {
  static AssetsController instance;
  return instance;
}

AssetsController::AssetsController() { GameConfig::getInstance().assetManager().isFile = false; }

std::string AssetsController::localTexturePath(const std::string& texture, const std::string& resType) {
  // Only the extension is replaced: a dot in a folder name must not cut the path.
  const auto dot = texture.rfind('.');
  const auto slash = texture.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return texture;
  return texture.substr(0, dot) + resType;
}

void AssetsController::queue(BasisAssetsManager& store, const json& row, const char* key) {
  const std::string path = engine::readString(row, key);
  if (!path.empty()) store.enqueueUnique(path);
}

void AssetsController::queueList(BasisAssetsManager& store, const json& rows, bool withXml) {
  for (const json& row : rows) {
    queue(store, row, "texture");
    if (withXml) queue(store, row, "xml");
  }
}

void AssetsController::start(const json& config) {
  if (!config.is_object()) return;
  GameConfig& settings = GameConfig::getInstance();
  BasisAssetsManager& store = settings.assetManager();
  // The start-up queue reads its files on later frames, so the loading bar moves; a frame takes
  // as many as fit in half a 60 Hz frame (a fixed count on the fixed clock).
  store.isFile = false;
  store.setFrameBudget({kStartupEntriesPerFixedFrame, kStartupFrameBudgetMs});
  handedOut_ = false;

  // The loading bar hands the store to the kit when it is built; a start without one still
  // gives the kit its textures.
  UIMediator::getInstance().setUiTextureList(&store);
  json uiTexture = engine::readArray(config, "uiTexture");
  for (json& row : uiTexture) {
    if (engine::readString(row, "local") != "1") continue;
    row["texture"] = localTexturePath(engine::readString(row, "texture"), settings.resType);
  }
  UIMediator::getInstance().setUiObjectList(byName(uiTexture));
  for (const json& row : uiTexture) {
    if (engine::readString(row, "local") != "1") continue;
    queue(store, row, "texture");
    queue(store, row, "xml");
  }

  const json& mc = engine::readArray(config, "mcTexture");
  MCTextureProxy::getInstance().setMcObjectList(byName(mc));
  queueList(store, mc, true);
  const json& other = engine::readArray(config, "otherTexture");
  OtherTextureProxy::getInstance().setOtherObjectList(byName(other));
  queueList(store, other, true);
  const json& particle = engine::readArray(config, "particleTexture");
  ParticleTextureProxy::getInstance().setParticleObjectList(byName(particle));
  queueList(store, particle, true);

  queueList(store, engine::readArray(config, "bgTexture"), false);
  queueList(store, engine::readArray(config, "mapTexture"), false);

  nineSliceTexture_ = engine::readObject(config, "nineSliceTexture");
  queue(store, nineSliceTexture_, "texture");
  queue(store, nineSliceTexture_, "xml");
  uiXml_ = engine::readObject(config, "uiXml");
  queue(store, uiXml_, "path");

  if (!store.loadQueue([this](double p) { queueProgress(p); }))
    std::fprintf(stderr, "[start-up] the start-up asset queue could not start\n");
}

void AssetsController::runStage(const json& config, std::function<void()> done) {
  stageDone_ = addEventListenerOnce(GameEvent::COMPLETE, [done = std::move(done)](engine::Event&) {
    if (done) done();
  });
  start(config);
}

void AssetsController::queueProgress(double p) {
  // A queue empty from the start reports no number; it is complete all the same.
  if (std::isnan(p)) p = 1;
  if (progress_) progress_(p);
  if (p < 1 || handedOut_) return;
  handedOut_ = true;
  ConfigXMLController::getInstance().initConfig();
  assetOnProgress();
}

void AssetsController::assetOnProgress() {
  BasisAssetsManager& store = GameConfig::getInstance().assetManager();
  const std::string layout = engine::readString(uiXml_, "name");
  if (!layout.empty()) {
    auto xml = store.getXml(layout);
    if (!xml) std::fprintf(stderr, "[start-up] the layout file %s was not loaded\n", layout.c_str());
    UIMediator::getInstance().loadLayoutData(std::move(xml));
  }
  MCTextureProxy::getInstance().setTextureList(&store);
  OtherTextureProxy::getInstance().setTextureList(&store);
  ParticleTextureProxy::getInstance().setTextureList(&store);
  BgTextureProxy::getInstance().setBgTextureList(&store);
  NumberWordMediator::getInstance().loadTextureImage(&store);
  const std::string nineSlice = engine::readString(nineSliceTexture_, "name");
  if (!nineSlice.empty()) NineSliceBgMediator::getInstance().setUiTextureList(store.getTextureAtlas(nineSlice));
  GameEvent complete(GameEvent::COMPLETE, {}, false);
  dispatchEvent(complete);
}

}  // namespace dorvane
