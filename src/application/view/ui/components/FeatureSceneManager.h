#pragma once
// What the feature scenes have in common: they start once when added to the scene layer, hear
// their own signal, build their sub-views as hosts named after the view's class, replace the
// current sub-view or put one in an overlay slot above it, set the scene background and ask the
// bottom bar to show or hide. A sub-view is what the sub-view registry builds for its class, or
// a stand-in host named after it. Disposal unhooks the signals and releases the texture groups.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/view/BaseMediator.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FeatureSceneManager : public BaseMediator {
 public:
  using json = nlohmann::json;

  // `folder` is the views' package below application.view.ui.components.
  FeatureSceneManager(std::string folder, std::string name, std::weak_ptr<BaseMediator> host,
                      std::optional<Payload> data);

  void delPanel() override;

  // The short class name of the current sub-view and of the overlay; empty when there is none.
  std::string viewClass() const;
  std::string overlayClass() const;
  FeatureSubViewPtr view() const { return std::dynamic_pointer_cast<FeatureSubView>(baseSprite); }
  const FeatureSubViewPtr& overlay() const { return overlay_; }
  // The views' package below application.view.ui.components, their key in the sub-view registry.
  const std::string& folder() const { return folder_; }
  const GameAssetManager::TextureListPtr& textureGroup() const { return loadIDArr; }

  // The key "data" of a request, as a payload: a payload carried as such, or a plain object.
  static Payload requestData(const Payload& request);
  // An integer key: 0 when missing or not a whole number.
  static int intKey(const json& object, const char* key);

 protected:
  // Runs once, when the manager is first added to a parent.
  void startWhenAdded(std::function<void()> start);
  void listen(GameSignals::Named& signal, std::function<void(const Payload&)> handler);
  void keep(engine::Connection c) { conns_.push_back(std::move(c)); }
  void appendGroup(const std::string& group);
  void setBackground(const std::string& name) const;
  static void bar(bool show);

  // The registered view of that class, else a stand-in host.
  FeatureSubViewPtr makeView(const std::string& cls, Payload args = {});
  // The replace operation: the current sub-view's delPanel(), every child removed and disposed
  // (the shared side-button container is only emptied), no current sub-view.
  void clearView();
  // clearView, then the new sub-view on top as the current one.
  FeatureSubViewPtr replaceView(const std::string& cls, Payload args = {});
  // Above the current sub-view, in the overlay slot; the slot keeps the latest.
  FeatureSubViewPtr showOverlay(const std::string& cls, Payload args = {});
  // While the overlay is on the display list: its delPanel(), then it goes and the slot clears.
  void closeOverlay();
  // Takes the overlay off without its delPanel() (it has closed itself).
  void dropOverlay();

  // Close callbacks for the views; they hold the manager weakly.
  std::function<void()> closeFun();
  std::function<void()> overlayCloseFun();
  std::function<void()> dropOverlayFun();
  // Arguments that carry the close callback under "close".
  Payload withClose() { return Payload().withAny("close", closeFun()); }

  std::string bgName = "loginBg";

 private:
  std::string folder_;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
  FeatureSubViewPtr overlay_;
};

}  // namespace dorvane
