/*
 * Switches the settings screens by name. A payload on settingViewSignal is kept in sobj_, the
 * texture group from its row in kViews is loaded, and loadTextureComplete then shows that row's
 * class as a full view or an overlay. An overlay sits with its shade above the full view, which
 * stays in place, and the bottom bar takes no touch until delShowView.
 */
#include "application/view/ui/components/setting/SettingSceneManager.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/RegisterClass.h"
#include "application/event/GameSignals.h"
#include "application/model/AchieveProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/EmptyScreenHost.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

struct ViewRow {
  const char* name;
  const char* texture;  // null: none
  const char* cls;
  bool overlay;
};

// Maps a view name to its texture group and class. A new screen needs a row here, or its name
// starts a load and then shows nothing.
constexpr ViewRow kViews[] = {
    {"setting_scenes_in_view", "setListUi", "SystemSetListPopuoView", false},
    {"change_head_scenes_view", "setListUi", "HeadListPopuoView", true},
    {"armed_equip_scenes_view", "handbookUi", "ArmedEquipListPopuoView", false},
    {"help_scenes_view", "setHelpUi", "HelpListPopuoView", false},
    {"help_context_scenes_view", "setHelpUi", "HelpContentlPopuoView", true},
};

const ViewRow* rowFor(const std::string& name) {
  for (const ViewRow& r : kViews)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

SettingSceneManager::SettingSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                         std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  // Connected before the ADDED handler below, whose first request comes back through this signal.
  signalConn_ = GameSignals::settingViewSignal.add([this](const Payload& p) { switchView(p); });
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{"setBgUi"});
  addedConn_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this) return;
    // One shot: adding the scene to a parent again does not reopen the first screen.
    addedConn_.disconnect();
    GameSignals::settingViewSignal.dispatch(Payload::named("setting_scenes_in_view"));
  });
}

void SettingSceneManager::switchView(const Payload& p) {
  const std::string name = p.name();
  // The data requests show nothing; their proxies answer on their own screens.
  if (name == "get_mail_list_data") return;
  if (name == "get_achieve_list_data") {
    AchieveProxy::getInstance().sendGetAchieve();
    return;
  }
  // Kept until loading ends. If another name arrives meanwhile it replaces this one, and the later
  // view is the one shown.
  sobj_ = p;
  if (const ViewRow* row = rowFor(name); row && row->texture) addTexture(row->texture);
  loadTexture();
}

void SettingSceneManager::addTexture(const std::string& name) {
  // A group already in the list is not added twice, as when setHelpUi serves both help screens.
  if (std::find(loadIDArr->begin(), loadIDArr->end(), name) == loadIDArr->end()) loadIDArr->push_back(name);
}

void SettingSceneManager::loadTextureComplete() {
  if (auto app = GameConfig::getInstance().appView.lock(); app && app->bgView) app->bgView->initView(bgName_);
  const ViewRow* row = sobj_ ? rowFor(sobj_->name()) : nullptr;
  if (!row) return;
  if (row->overlay) showOverlay(row->cls);
  else showFull(row->cls);
}

BaseMediatorPtr SettingSceneManager::hostFor(const std::string& className, std::optional<Payload> data) {
  // The settings views are registered classes once built; until then an empty host of the name.
  const std::string qualified = "application.view.ui.components.setting." + className;
  auto self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  // data is passed on without a move here, since the fallback below still needs it when build
  // returns no view.
  if (RegisterClass& classes = RegisterClass::getInstance(); classes.has(qualified))
    if (auto view = classes.build(qualified, mediatorName, self, data)) return view;
  return std::make_shared<EmptyScreenHost>(qualified, false, mediatorName, self, std::move(data));
}

void SettingSceneManager::showFull(const std::string& className) {
  // Closes an open overlay as well, so it does not stay above the new view.
  delShowView();
  delSprite();
  BottomManager::getInstance().showVisible(true);
  baseSprite = hostFor(className);
  viewClass_ = className;
  addChild(baseSprite);
}

void SettingSceneManager::showOverlay(const std::string& className) {
  // Must come before setTouchable(false) below: closing an earlier overlay turns the bar's touches
  // back on.
  delShowView();
  const auto& device = GameConfig::getInstance();
  dim_ = engine::Quad::create(static_cast<float>(device.stageFullWidth), static_cast<float>(device.stageFullHeight),
                              0x000000);
  dim_->setAlpha(0.2f);
  // Added before the overlay, so the shade lies over the full view and under the overlay.
  addChild(dim_);
  auto& bottom = BottomManager::getInstance();
  bottom.showVisible(true);
  bottom.setTouchable(false);
  Payload args;
  // Carries the topic from the list row's request to the help page. A request without one passes
  // just the close callback.
  if (sobj_ && sobj_->has("help")) args.with("help", sobj_->value("help"));
  // The overlay's close callback: it closes the overlay with its dimming quad.
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  args.withAny("close", std::function<void()>([weak] {
    if (auto self = std::static_pointer_cast<SettingSceneManager>(weak.lock())) self->delShowView();
  }));
  std::optional<Payload> data = std::move(args);
  showView_ = hostFor(className, data);
  overlayClass_ = className;
  addChild(showView_);
}

void SettingSceneManager::delShowView() {
  // With no overlay open this returns at once and leaves the bar's touch state as it was, so it
  // can be called before showing a view without a check.
  if (!showView_) return;
  showView_->delPanel();
  showView_->removeFromParent(true);
  if (dim_) dim_->removeFromParent(true);
  dim_.reset();
  showView_.reset();
  overlayClass_.clear();
  BottomManager::getInstance().setTouchable(true);
}

int SettingSceneManager::dimCount() const {
  // Counts the Quad children themselves instead of testing dim_, so a shade left behind would
  // still be counted.
  int n = 0;
  for (const auto& c : children())
    if (std::dynamic_pointer_cast<engine::Quad>(c)) ++n;
  return n;
}

void SettingSceneManager::delPanel() {
  // Closes the overlay, then cuts both connections, so later names on the signal no longer reach
  // this scene.
  delShowView();
  signalConn_.disconnect();
  addedConn_.disconnect();
  removeUiTexture();
}

}  // namespace dorvane
