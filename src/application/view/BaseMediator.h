#pragma once
// The base of the screen hosts and of every scene manager: the host's rows of the screen table,
// the screen's texture groups, the view shown in it and the removal of views.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/event/Payload.h"
#include "application/utils/asset/GameAssetManager.h"
#include "application/vo/object/ModuleObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class BaseMediator : public engine::Sprite {
 public:
  // `data` holds the request's data under the key "data"; absent when the request had none.
  explicit BaseMediator(std::string name, std::weak_ptr<BaseMediator> host = {},
                        std::optional<Payload> data = std::nullopt);
  ~BaseMediator() override;

  // Called once the texture groups are ready; scene managers build their content here.
  virtual void loadTextureComplete() {}
  // Called when a host closes this view.
  virtual void delPanel() {}
  // The readiness report of a scene to its host; only the scene layer acts on it.
  virtual void returnFun() {}

  // Requests the texture groups; onReady runs within the call when there are none.
  void loadTexture();
  // Closes the shown view and disposes every child.
  void delSprite();
  // Closes only the shown view; the other children stay.
  void delPopuo();
  // Removes every child but the current one.
  void delAllSprite();
  void changeAssect();
  void delAssect();
  bool isLoad() const { return isload_; }

  std::weak_ptr<BaseMediator> parentView;
  std::string mediatorName;
  std::vector<ModuleObject> moduleArr;
  engine::DisplayObjectPtr baseSprite;
  engine::DisplayObjectPtr currteSprite;
  std::optional<Payload> getData;

 protected:
  // A scene calls this so that it loads its textures once it is added to a parent.
  void loadTextureWhenAdded();
  void removeUiTexture();
  const ModuleObject* findRow(const std::string& openEvent) const;

  GameAssetManager::TextureListPtr loadIDArr;

 private:
  void onReady();
  static void closeView(const engine::DisplayObjectPtr& view);

  bool isload_ = false;
  engine::Connection added_;
};

using BaseMediatorPtr = std::shared_ptr<BaseMediator>;

}  // namespace dorvane
