#include "application/view/ui/components/FeatureSceneManager.h"

#include <algorithm>
#include <cmath>

#include "application/GameConfig.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/SubViewHost.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Where the stand-in views write their names: the overlay below the view it covers.
constexpr float kViewLabelY = 200;
constexpr float kOverlayLabelY = 420;

}  // namespace

FeatureSceneManager::FeatureSceneManager(std::string folder, std::string name, std::weak_ptr<BaseMediator> host,
                                         std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)), folder_(std::move(folder)) {
  // A list of its own for each scene, since appendGroup writes to it, and does so without a null
  // check.
  loadIDArr = std::make_shared<GameAssetManager::TextureList>();
}

// A nested payload wins over plain JSON. A "data" value that is neither a payload nor an object,
// such as a bare number, gives an empty payload, so callers that accept numbers must read the key
// themselves.
Payload FeatureSceneManager::requestData(const Payload& request) {
  if (const Payload* inner = request.get<Payload>("data")) return *inner;
  const json& plain = request.value("data");
  if (plain.is_object()) return Payload(plain);
  return {};
}

int FeatureSceneManager::intKey(const json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_number_float()) {
    const double v = it->get<double>();
    // A float counts only when it has no fraction: 3.0 gives 3, while 3.5 gives 0. A caller cannot
    // tell a stored 0 from a missing key.
    return std::floor(v) == v ? static_cast<int>(v) : 0;
  }
  return 0;
}

void FeatureSceneManager::startWhenAdded(std::function<void()> start) {
  added_ = addEventListener(engine::Event::ADDED, [this, start = std::move(start)](engine::Event& e) {
    // Only the scene's own ADDED counts. The listener is dropped before the start runs, so moving
    // the scene to another parent does not start it again.
    if (e.target() != this) return;
    added_.disconnect();
    start();
  });
}

void FeatureSceneManager::listen(GameSignals::Named& signal, std::function<void(const Payload&)> handler) {
  conns_.push_back(signal.add(std::move(handler)));
}

void FeatureSceneManager::appendGroup(const std::string& group) {
  // Keeps names unique, so returning to a panel shown earlier does not list its texture group
  // twice.
  if (std::find(loadIDArr->begin(), loadIDArr->end(), group) == loadIDArr->end()) loadIDArr->push_back(group);
}

void FeatureSceneManager::setBackground(const std::string& name) const {
  // Does nothing when the application view is gone or has no background view yet.
  if (auto app = GameConfig::getInstance().appView.lock(); app && app->bgView) app->bgView->initView(name);
}

void FeatureSceneManager::bar(bool show) { BottomManager::getInstance().showVisible(show); }

FeatureSubViewPtr FeatureSceneManager::makeView(const std::string& cls, Payload args) {
  auto self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  if (auto view = SubViewRegistry::getInstance().build(folder_, cls, mediatorName, self, args)) return view;
  return std::make_shared<SubViewHost>("application.view.ui.components." + folder_ + "." + cls, mediatorName, self,
                                       std::move(args));
}

void FeatureSceneManager::clearView() {
  // Without a current sub-view nothing is touched, and that includes an open overlay.
  if (!baseSprite) return;
  // The shared side-button layer outlives every scene: it is only emptied, never disposed.
  const auto& side = CommonButtonView::getInstance();
  // Has to come before delSprite, which disposes the children still attached; the shared layer
  // would otherwise go with them.
  if (side->parent() == this) {
    removeChild(side.get(), false);
    side->delSprite();
  }
  delSprite();
  // The overlay left the display list with the other children, so only the slot's pointer remains
  // to be dropped. Its delPanel is not called from here.
  overlay_.reset();
}

FeatureSubViewPtr FeatureSceneManager::replaceView(const std::string& cls, Payload args) {
  // The old view is closed before the new one is constructed, so the two never share the scene.
  clearView();
  auto view = makeView(cls, std::move(args));
  SubViewHost::labelIfHost(view, kViewLabelY);
  baseSprite = view;
  addChild(view);
  return view;
}

FeatureSubViewPtr FeatureSceneManager::showOverlay(const std::string& cls, Payload args) {
  overlay_ = makeView(cls, std::move(args));
  SubViewHost::labelIfHost(overlay_, kOverlayLabelY);
  addChild(overlay_);
  return overlay_;
}

void FeatureSceneManager::closeOverlay() {
  if (!overlay_ || !overlay_->parent()) return;
  // Cleared first: the overlay's delPanel() may call back here.
  auto view = std::move(overlay_);
  overlay_.reset();
  // If this calls the overlay's close callback, closeOverlay finds the slot empty and returns. The
  // local pointer keeps the view alive until it has been removed.
  view->delPanel();
  view->removeFromParent(true);
}

void FeatureSceneManager::dropOverlay() {
  // Unlike closeOverlay this does not ask for a parent, so the slot is emptied even when the
  // overlay has already taken itself off.
  if (!overlay_) return;
  auto view = std::move(overlay_);
  overlay_.reset();
  view->removeFromParent(true);
}

std::function<void()> FeatureSceneManager::closeFun() {
  // The scene owns the view and the view's arguments own this callback, so a strong pointer would
  // close a cycle and keep both alive. Once the scene is gone the callback does nothing; while it
  // runs, the locked pointer holds the scene.
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  return [weak] {
    if (auto self = std::static_pointer_cast<FeatureSceneManager>(weak.lock())) self->clearView();
  };
}

std::function<void()> FeatureSceneManager::overlayCloseFun() {
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  return [weak] {
    if (auto self = std::static_pointer_cast<FeatureSceneManager>(weak.lock())) self->closeOverlay();
  };
}

std::function<void()> FeatureSceneManager::dropOverlayFun() {
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  return [weak] {
    if (auto self = std::static_pointer_cast<FeatureSceneManager>(weak.lock())) self->dropOverlay();
  };
}

std::string FeatureSceneManager::viewClass() const {
  auto v = view();
  return v ? v->shortName() : std::string();
}

std::string FeatureSceneManager::overlayClass() const { return overlay_ ? overlay_->shortName() : std::string(); }

void FeatureSceneManager::delPanel() {
  conns_.clear();
  // Covers a scene disposed before it was ever added: its start must not run later.
  added_.disconnect();
  removeUiTexture();
}

}  // namespace dorvane
