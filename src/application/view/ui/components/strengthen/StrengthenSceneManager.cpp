/*
 * Swaps the views of one scene in answer to strengthenViewSignal. switchView stores the request,
 * adds the texture group its table row gives and starts the load; loadTextureComplete reads the
 * stored request back to build the view. A newer request overwrites sobj_, so a load that
 * completes shows the latest one.
 */
#include "application/view/ui/components/strengthen/StrengthenSceneManager.h"

namespace dorvane {

namespace {

struct ViewRow {
  const char* name;
  const char* group;
  const char* cls;
  bool showBar;
};

constexpr ViewRow kViews[] = {
    {"strengthen_card_view", "strengthen_qianghua", "StrengthenCardPopuoView", true},
    {"strengthen_equip_view", "strengthen_qianghua", "StrengthenEquipPopuoView", true},
    {"streng_data_list_view", "strengthen_data", "StrengDataListPopuoView", false},
    {"streng_break_view", "strengthen_break", "StrengthenBreakPopuoView", true},
};

const ViewRow* rowFor(const std::string& name) {
  for (const ViewRow& r : kViews)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

StrengthenSceneManager::StrengthenSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                               std::optional<Payload> data)
    : FeatureSceneManager("strengthen", std::move(name), std::move(host), std::move(data)) {
  // The listener is in place before startWhenAdded, so the opening request dispatched there
  // reaches this scene's own switchView.
  listen(GameSignals::strengthenViewSignal, [this](const Payload& p) { switchView(p); });
  startWhenAdded([this] {
    // Every caller opens the scene with its first request; without one the scene still settles.
    GameSignals::strengthenViewSignal.dispatch(getData ? requestData(*getData) : Payload());
  });
}

void StrengthenSceneManager::switchView(const Payload& p) {
  sobj_ = p;
  if (const ViewRow* row = rowFor(p.name())) appendGroup(row->group);
  loadTexture();
}

void StrengthenSceneManager::loadTextureComplete() {
  setBackground(bgName);
  const ViewRow* row = sobj_ ? rowFor(sobj_->name()) : nullptr;
  // The background is already set here; a request without a known name leaves the view and the bar
  // alone.
  if (!row) return;
  replaceView(row->cls, requestData(*sobj_).withAny("close", closeFun()));
  bar(row->showBar);
}

}  // namespace dorvane
