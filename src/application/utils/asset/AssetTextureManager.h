#pragma once
// Images that screens load on demand by image id (card faces, backgrounds, heads). They are held
// by a private store in texture generations: at each scene change the current generation is set
// aside and freed once the new scene is ready. Ids of the icon kinds are answered from the icon
// atlases of the shared store instead.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/utils/asset/BasisAssetsManager.h"

namespace dorvane {

class AssetTextureManager {
 public:
  using TexturePtr = GameAssetManager::TexturePtr;
  using AtlasPtr = GameAssetManager::AtlasPtr;

  // What a request is answered with: the texture (type 1), the atlas (type 2) or the sound
  // (type 3); the others stay null.
  struct LoadedAsset {
    TexturePtr texture;
    AtlasPtr atlas;
    std::shared_ptr<SoundAsset> sound;
  };
  using Callback = std::function<void(const LoadedAsset&)>;

  // A row of the image table ({id, name, url}) with what loadTexture records on it.
  struct Request {
    long long id = 0;
    std::string name;
    std::string url;
    Callback fun;
    int type = 1;
    // The first three characters of the id's decimal text.
    std::string idType;
    // How many requests were pending before it, once recorded as pending.
    int index = -1;
  };
  using RequestPtr = std::shared_ptr<Request>;

  static AssetTextureManager& getInstance();
  AssetTextureManager(const AssetTextureManager&) = delete;
  AssetTextureManager& operator=(const AssetTextureManager&) = delete;

  // The image id prefixes served from the icon atlases.
  const std::string textureType = "100,105,510,320";
  // The icon atlas of the last icon request.
  std::string textureName;
  // The current screen's group list; the screen host sets it to the list it registers.
  GameAssetManager::TextureListPtr textureArr;

  // Answers the callback with the row's texture, atlas or sound: at once when the store holds its
  // file, else when a queue run has loaded it. A file that cannot be loaded is never answered.
  void loadTexture(const nlohmann::json& row, Callback callback, int type = 1);
  void loadTexture(const RequestPtr& request, Callback callback, int type = 1);
  // A picture a screen shows in the frame it is answered: its file, once read, is decoded on the
  // decoding thread in the frames before the run answers (a run answers all its requests in the
  // frame that reads its last file), and one read in that frame beside the frame's own work.
  void loadTextureAhead(const nlohmann::json& row, Callback callback);
  // Records a request with a name and a type as pending.
  void addCallBackFunction(const RequestPtr& request);
  // Removes the first pending request with the same type, name and index.
  void delCallBackFunction(const Request& request);
  std::size_t pending() const { return functionArr_.size(); }
  bool isRun() const { return isRun_; }

  // kind 1 texture, 2 atlas, 3 sound of the store in use; textures and atlases are disposed.
  void removeAsset(const std::string& name, int kind);
  // A scene change: the on-demand images become the previous generation.
  void changeAssect();
  // The new scene is ready: the previous generation is freed.
  void removeAllAsset();
  // The store to use from now on; null takes the shared store of the configuration.
  void setAssetManager(BasisAssetsManager* store = nullptr);
  BasisAssetsManager& asset() { return *asset_; }

  // Answers an icon request from its icon atlas of the shared store.
  void returnTexture(const RequestPtr& request);

 private:
  AssetTextureManager();
  static bool isIcon(const std::string& idType);
  bool holdsFile(const Request& request) const;
  void answer(const RequestPtr& request);
  void startRun();
  void runEnded();

  std::unique_ptr<BasisAssetsManager> own_;
  BasisAssetsManager* asset_;
  bool isRun_ = false;
  std::vector<RequestPtr> functionArr_;
};

}  // namespace dorvane
