/*
 * Runs the map scene as a loop of requests: a view name arrives by signal, its texture group is
 * queued, and loadTextureComplete() builds the view once the load ends. The first load has no
 * request, so it shows the first map instead, and that map's completion callback sends the request
 * for the heads-up panel. Later requests fill the overlay slot. sobj_ carries the request across
 * the load.
 */
#include "application/view/ui/components/bright/BrightSceneManager.h"

#include "application/model/BrightProxy.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/SubViewHost.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

struct ViewRow {
  const char* name;
  const char* group;
  const char* cls;  // null: the heads-up panel
};

constexpr ViewRow kViews[] = {
    {"bright_scenes_in_view", "Bright_map", nullptr},
    {"toll_gate_scenes_view", "Bright_toll", "TollgatePopuoView"},
    {"toll_show_scenes_view", "Bright_show", "TollgateShowPopuoView"},
    {"bright_famou_scenes_view", "Bright_Famou", "BrightFamouPopuoView"},
};

// Gives null for a name outside the table; such a request loads no group of its own and builds no
// view.
const ViewRow* rowFor(const std::string& name) {
  for (const ViewRow& r : kViews)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

BrightSceneManager::BrightSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : FeatureSceneManager("bright", std::move(name), std::move(host), std::move(data)) {
  listen(GameSignals::brightViewSignal, [this](const Payload& p) { switchView(p); });
  keep(GameSignals::brightBottomViewSignal.add([this](bool value, int point) { visibleBottom(value, point); }));
  appendGroup("BrightIcon");
  startWhenAdded([this] { start(); });
}

int BrightSceneManager::pointId() const {
  if (!getData) return 0;
  const json& point = getData->value("data");
  return point.is_number() ? point.get<int>() : 0;
}

void BrightSceneManager::start() {
  // A repeated start keeps the scroller it already has.
  if (!tolltageView_) {
    tolltageView_ = std::make_shared<TolltageListPopuoView>();
    addChildAt(tolltageView_, 0);
  }
  // The first nodes draw their stars and marker from the map atlas: it loads before them.
  appendGroup("Bright_map");
  loadTexture();
}

void BrightSceneManager::showFirstMap() {
  auto map = BrightProxy::getInstance().getFirstMap();
  // The callback travels with the signal and may run after the scene is gone, so it holds a weak
  // reference and then does nothing.
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  // The heads-up panel waits for the map's background to be laid out.
  auto onComplete = [weak] {
    auto self = std::static_pointer_cast<BrightSceneManager>(weak.lock());
    if (!self) return;
    GameSignals::brightViewSignal.dispatch(Payload::named("bright_scenes_in_view").with("pointId", self->pointId()));
  };
  // Without a first map, both numbers go out as 0.
  GameSignals::brightBgViewSignal.dispatch(Payload()
                                               .with("name", map ? map->mapBg : 0)
                                               .with("mapId", map ? map->mapId : 0)
                                               .withAny("onComplete", std::function<void()>(onComplete)));
}

void BrightSceneManager::switchView(const Payload& p) {
  // Only the latest request is kept, and it must be stored before loadTexture(), since completion
  // reads it.
  sobj_ = p;
  if (const ViewRow* row = rowFor(p.name())) appendGroup(row->group);
  loadTexture();
}

void BrightSceneManager::loadTextureComplete() {
  // sobj_ is not cleared again, so this branch serves only loads that end before the first
  // request.
  if (!sobj_) {
    showFirstMap();
    showBottomMenu();
    return;
  }
  const ViewRow* row = sobj_ ? rowFor(sobj_->name()) : nullptr;
  if (row && !row->cls) {
    // The heads-up panel is built once and stays; the map scroller stays under it.
    if (!baseSprite) {
      auto panel =
          makeView("BrightListPopuoView", withClose().with("pointId", engine::readInt(sobj_->plain(), "pointId")));
      SubViewHost::labelIfHost(panel, 120);
      baseSprite = panel;
      addChild(panel);
    }
  } else if (row) {
    const json& plain = sobj_->plain();
    Payload args = Payload().withAny("close", overlayCloseFun());
    // The fame popup is keyed by map and fame value, the other two by point. The sweep popup also
    // gets a level. Absent values become 0.
    if (std::string(row->name) == "bright_famou_scenes_view")
      args.with("mapId", plain.value("mapId", json(0))).with("famou", plain.value("famou", json(0)));
    else
      args.with("point_id", plain.value("point_id", json(0)));
    if (std::string(row->name) == "toll_show_scenes_view") args.with("level", plain.value("level", json(0)));
    // One slot serves the three popups, so the one showing is closed before the next opens.
    delShowView();
    showOverlay(row->cls, args);
  }
  showBottomMenu();
}

void BrightSceneManager::showBottomMenu() {
  auto& bottom = BottomManager::getInstance();
  bottom.showVisible(true);
  bottom.setBtnName("scenes_bright_view");
  bottom.initData("scenes_bright_view");
}

// True restores the bottom bar and the heads-up panel's touch. False turns that touch off for the
// length of the dialogue, queues the dialogue's textures and passes the point to the guide layer.
void BrightSceneManager::visibleBottom(bool value, int pointId) {
  showBottomMenu();
  if (baseSprite) baseSprite->setTouchable(value);
  if (value) return;
  appendGroup("gutUi");
  GameSignals::guideSignal.dispatch(Payload::named("guide_view").with("pointId", pointId));
}

void BrightSceneManager::delPanel() {
  FeatureSceneManager::delPanel();
  // The map scroller listens there.
  GameSignals::brightTollgeteSignal.removeAll();
  if (tolltageView_) tolltageView_->delPanel();
}

}  // namespace dorvane
