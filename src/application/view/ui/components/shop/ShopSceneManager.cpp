/*
 * Turns each shop request into a view in two steps. switchView stores the payload and adds the
 * layout group its name needs, then loadTextureComplete reads the stored payload back and puts the
 * view up. Both signals take this path, so the matching row of kViews, not the signal, decides
 * whether a view replaces the current one or lies over it. sobj_ is the link between the steps: if
 * a second request arrives before loadTextureComplete runs, the later one is shown.
 */
#include "application/view/ui/components/shop/ShopSceneManager.h"

namespace dorvane {

namespace {

// ReplaceWired also calls initCommon on the new view once it is in place; ReplaceNoClose passes
// the request without the scene's close function.
enum class Kind { Replace, ReplaceWired, ReplaceNoClose, Overlay };

struct ViewRow {
  const char* name;
  const char* group;
  const char* cls;
  Kind kind;
  bool showBar;
};

constexpr ViewRow kViews[] = {
    {"shop_list_view", "shop_item", "ShopListPopuoView", Kind::Replace, true},
    {"card_equip_list_view", "shop_item", "CardOrEquipListPopuoView", Kind::ReplaceWired, false},
    {"rechange_fare_list_view", "shop_item", "RechangeFareListPopuoView", Kind::ReplaceWired, false},
    {"shop_quack_view", "shop_jianghu", "QuackPopuoView", Kind::ReplaceWired, false},
    {"shop_chou_view", "shop_chou", "ShopChouPopuoView", Kind::ReplaceNoClose, false},
    {"smoke_list_view", "smokeWillUi", "SmokeListPopuoView", Kind::Replace, true},
    {"smoke_equip_list_view", "smokeEquipUi", "SmokeEquipListPopuoView", Kind::Replace, true},
    {"shop_select_view", "shop_select", "ShopSelectPopuoView", Kind::Overlay, true},
    {"shop_preview_view", "shop_preview", "ShopPreviewListPopuoView", Kind::Overlay, true},
};

// Exact match on the request name. The result points into the static table, so it stays valid;
// nullptr means the name has no view here.
const ViewRow* rowFor(const std::string& name) {
  for (const ViewRow& r : kViews)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

ShopSceneManager::ShopSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : FeatureSceneManager("shop", std::move(name), std::move(host), std::move(data)) {
  listen(GameSignals::shopViewSignal, [this](const Payload& p) { switchView(p); });
  listen(GameSignals::shopSelectViewSignal, [this](const Payload& p) { switchView(p); });
  startWhenAdded([this] {
    // Every caller opens the shop with a payload; without one the scene still settles, empty.
    const Payload open = getData ? requestData(*getData) : Payload();
    // The outer payload repeats the opening's name so that rowFor can pick the view, and carries
    // the whole opening under "data". The listeners above must be registered before this dispatch.
    GameSignals::shopViewSignal.dispatch(Payload::named(open.name()).withAny("data", open));
  });
}

void ShopSceneManager::switchView(const Payload& p) {
  sobj_ = p;
  // An unknown name adds no group but still loads, so the scene gets its background and keeps
  // whatever view it has.
  if (const ViewRow* row = rowFor(p.name())) appendGroup(row->group);
  loadTexture();
}

void ShopSceneManager::loadTextureComplete() {
  setBackground(bgName);
  const ViewRow* row = sobj_ ? rowFor(sobj_->name()) : nullptr;
  if (!row) return;
  switch (row->kind) {
    case Kind::Replace:
      replaceView(row->cls, requestData(*sobj_).withAny("close", closeFun()));
      break;
    case Kind::ReplaceWired:
      replaceView(row->cls, requestData(*sobj_).withAny("close", closeFun()))->initCommon();
      break;
    case Kind::ReplaceNoClose:
      replaceView(row->cls, requestData(*sobj_));
      break;
    case Kind::Overlay:
      // The popups read the request's top-level keys and close themselves; the slot keeps the
      // latest and an earlier one stays until it closes.
      showOverlay(row->cls, *sobj_);
      break;
  }
  // A false showBar makes no call at all; it does not hide the bar.
  if (row->showBar) bar(true);
}

}  // namespace dorvane
