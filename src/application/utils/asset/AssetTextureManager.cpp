/*
 * Answers image, atlas and sound requests by name, at once when the store in use holds the file
 * and after a queue run when it does not. loadTexture sorts each request: icon ids go to
 * returnTexture, held files to answer, and the rest are queued and recorded in functionArr_. One
 * run serves every request pending at its end. isRun_ stays true from startRun until runEnded
 * finds nothing pending, so requests made meanwhile are only recorded, and runEnded starts the
 * next run for them.
 */
#include "application/utils/asset/AssetTextureManager.h"

#include <algorithm>
#include <cstdio>

#include "application/GameConfig.h"
#include "engine/data/Json.h"
#include "engine/display/PictureWork.h"
#include "engine/display/TextureData.h"
#include "engine/runtime/Application.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

std::string iconAtlas(const std::string& idType) {
  if (idType == "100") return "biaoshiIcon";
  if (idType == "105") return "equipIcon";
  if (idType == "510") return "itemIcon";
  if (idType == "320") return "BrightIcon";
  return {};
}

// The atlas description beside an atlas texture: the last extension replaced by "xml".
std::string descriptionOf(const std::string& url) {
  // Without a dot the whole url would get ".xml" appended, so loadTexture checks for a dot first.
  // "ui/a.atf" gives "ui/a.xml".
  const auto dot = url.rfind('.');
  return url.substr(0, dot) + ".xml";
}

}  // namespace

AssetTextureManager& AssetTextureManager::getInstance() {
  static AssetTextureManager instance;
  return instance;
}

// asset_ takes its pointer from own_, which works because own_ is declared, and so built, before
// it.
AssetTextureManager::AssetTextureManager() : own_(std::make_unique<BasisAssetsManager>()), asset_(own_.get()) {
  // Byte files are read within the call; pictures still arrive on a later frame.
  own_->isFile = true;
}

bool AssetTextureManager::isIcon(const std::string& idType) { return !iconAtlas(idType).empty(); }

void AssetTextureManager::loadTexture(const nlohmann::json& row, Callback callback, int type) {
  auto request = std::make_shared<Request>();
  request->id = engine::readInt64(row, "id", 0);
  request->name = engine::readString(row, "name", "");
  request->url = engine::readString(row, "url", "");
  loadTexture(request, std::move(callback), type);
}

void AssetTextureManager::loadTextureAhead(const nlohmann::json& row, Callback callback) {
  auto* app = engine::Application::current();
  auto request = std::make_shared<Request>();
  request->id = engine::readInt64(row, "id", 0);
  request->name = engine::readString(row, "name", "");
  request->url = engine::readString(row, "url", "");
  // Decoding ahead needs a display, a callback and a png; any other request takes the plain route.
  if (!app || !callback || GameAssetManager::extensionOf(request->url) != "png") {
    loadTexture(request, std::move(callback));
    return;
  }
  SDL_Renderer* renderer = app->renderer();
  loadTexture(request, [renderer, callback = std::move(callback)](const LoadedAsset& a) {
    // Covers a picture that was already held, or whose file came in the frame that answers: the
    // decode is asked for just before the callback sees the texture.
    if (a.texture) engine::PictureWork::getInstance().decodeSoon(a.texture->root(), renderer);
    callback(a);
  });
  // Asked each frame while the request waits; it goes once answered or dropped.
  const std::string name = request->name;
  // Only a weak reference is handed over, so the watch does not keep the request alive once
  // functionArr_ has let it go.
  engine::PictureWork::getInstance().decodeWhenMade(
      std::weak_ptr<const void>(request),
      [this, name]() -> std::shared_ptr<engine::TextureData> {
        if (!asset_->isTexture(name)) return nullptr;
        auto texture = asset_->getTexture(name);
        return texture ? texture->root() : nullptr;
      },
      renderer);
}

void AssetTextureManager::loadTexture(const RequestPtr& request, Callback callback, int type) {
  if (!request) return;
  request->fun = std::move(callback);
  request->type = type;
  // Id 1050007 gives "105" and so the equipIcon atlas; an id of fewer than three digits gives its
  // whole text, which matches no icon kind.
  request->idType = std::to_string(request->id).substr(0, 3);
  if (isIcon(request->idType)) {
    returnTexture(request);
    return;
  }
  if (!holdsFile(*request)) {
    asset_->enqueueUnique(request->url);
    // The queue is taken from its end, so the description is read before the texture. holdsFile
    // looks only at the texture, and by the time that is there the description has had its turn.
    if (type == 2 && request->url.find('.') != std::string::npos) asset_->enqueueUnique(descriptionOf(request->url));
    addCallBackFunction(request);
    if (!isRun_) startRun();
    return;
  }
  answer(request);
}

bool AssetTextureManager::holdsFile(const Request& request) const {
  if (request.type == 3) return asset_->getSound(request.name) != nullptr;
  return asset_->isTexture(request.name);
}

void AssetTextureManager::answer(const RequestPtr& request) {
  if (!request->fun) return;
  LoadedAsset loaded;
  const std::string ext = GameAssetManager::extensionOf(request->url);
  if (request->type == 3) {
    loaded.sound = asset_->getSound(request->name);
    request->fun(loaded);
    return;
  }
  const bool atlas = request->type == 2;
  auto reply = [this, request, atlas] {
    LoadedAsset a;
    // Asked again here: a scene change may have come between the upload and its end.
    if (atlas) a.atlas = asset_->getTextureAtlas(request->name);
    else a.texture = asset_->getTexture(request->name);
    request->fun(a);
  };
  // An atf texture not made yet goes through the store as a one-name group, which makes it and
  // then calls reply.
  if (!asset_->isTextures(request->name) && ext == "atf") {
    asset_->registerUiTexture(std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{request->name}),
                              reply);
    return;
  }
  reply();
}

void AssetTextureManager::addCallBackFunction(const RequestPtr& request) {
  // A request without a name, or of type 0, is not recorded, so no run answers it.
  if (!request || request->name.empty() || request->type == 0) return;
  // The index is not unique over time: with 0 and 1 pending, once the first goes the next request
  // gets 1 as well.
  request->index = static_cast<int>(functionArr_.size());
  functionArr_.push_back(request);
}

void AssetTextureManager::delCallBackFunction(const Request& request) {
  auto it = std::find_if(functionArr_.begin(), functionArr_.end(), [&](const RequestPtr& r) {
    return r->type == request.type && r->name == request.name && r->index == request.index;
  });
  if (it != functionArr_.end()) functionArr_.erase(it);
}

void AssetTextureManager::startRun() {
  // Set before the load starts, because an empty queue completes inside the call and runEnded may
  // already have cleared the flag; setting it afterwards would leave it true with no run.
  isRun_ = true;
  if (!asset_->loadQueueComplete([this] { runEnded(); })) {
    // No display yet, or the store is busy: the requests stay pending for the next run.
    std::fprintf(stderr, "[textures] on-demand images could not start loading\n");
    isRun_ = false;
  }
}

void AssetTextureManager::runEnded() {
  // Requests made while these are answered wait for the run that follows.
  const std::vector<RequestPtr> due = functionArr_;
  // Works on the copy because a callback may add to or remove from functionArr_. A request deleted
  // by an earlier callback of this batch is still answered.
  for (const RequestPtr& request : due) {
    if (request->fun && holdsFile(*request)) answer(request);
    else std::fprintf(stderr, "[textures] %s was not found; its request is dropped\n", request->url.c_str());
    // Taken out by identity, so a request recorded meanwhile with the same name and index stays.
    auto it = std::find(functionArr_.begin(), functionArr_.end(), request);
    if (it != functionArr_.end()) functionArr_.erase(it);
  }
  if (functionArr_.empty()) {
    isRun_ = false;
    return;
  }
  // Their files are already queued.
  startRun();
}

void AssetTextureManager::removeAsset(const std::string& name, int kind) {
  if (kind == 1) asset_->removeTexture(name, true);
  else if (kind == 2) asset_->removeTextureAtlas(name, true);
  else if (kind == 3) asset_->removeSound(name);
}

void AssetTextureManager::changeAssect() { asset_->changeTexture(); }

void AssetTextureManager::removeAllAsset() { asset_->removeAllTexture(); }

void AssetTextureManager::setAssetManager(BasisAssetsManager* store) {
  // The store is not owned here and must outlive its use. Null selects the shared store, not the
  // private one built by the constructor.
  asset_ = store ? store : &GameConfig::getInstance().assetManager();
}

void AssetTextureManager::returnTexture(const RequestPtr& request) {
  const std::string atlas = iconAtlas(request->idType);
  // Recorded even when the request has no callback.
  textureName = atlas;
  if (!request->fun) return;
  LoadedAsset loaded;
  loaded.texture = UIMediator::getInstance().getTexture(request->name + ".png", atlas);
  request->fun(loaded);
  // Equipment and bright icons go with the screen that showed them; the item and escort icons
  // stay for good.
  if (textureArr && atlas != "itemIcon" && atlas != "biaoshiIcon" &&
      std::find(textureArr->begin(), textureArr->end(), atlas) == textureArr->end())
    textureArr->push_back(atlas);
}

}  // namespace dorvane
