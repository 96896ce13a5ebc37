/*
 * Lists the level packs and fits the list above the bottom bar. build() gives PackList a function
 * that makes rows holding just a level, and each row finds its own pack from that. refresh()
 * passes on to PackList until the panel closes.
 */
#include "application/view/ui/components/activity/LevelActivityListPopuoView.h"

#include "application/model/OpenServiceProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/activity/LevelActivityListItemClass.h"

namespace dorvane {

LevelActivityListPopuoView::LevelActivityListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                       const Payload& args)
    : FeatureSubView(name, std::move(host), args) {
  setName("LevelActivityListPopuoView");
  build();
}

void LevelActivityListPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("game1005_panel");
  if (!panel_) return;
  addChild(panel_);
  packs_.show<LevelActivityListItemClass>(ui_.need<TList>(panel_, "level_list"), [] {
    std::vector<nlohmann::json> rows;
    for (const auto& pack : OpenServiceProxy::getInstance().levelArr()) rows.push_back({{"level", pack->level}});
    return rows;
  });
}

void LevelActivityListPopuoView::refresh() {
  if (!closed_) packs_.refresh();
}

void LevelActivityListPopuoView::initLevel() {
  const TListPtr& list = packs_.list();
  if (!list || !list->listPanel || !panel_) return;
  const auto& scales = StaticFunctionClass::scaleDic();
  auto it = scales.find(2);
  if (it == scales.end() || it->second <= 0) return;
  // The bar's y is divided by the scale to bring it into the panel's units, then the offsets of
  // view, panel and list come off. A bar at 900 with scale 1.5 gives 600; less 10, 100, 20 and 30
  // leaves 440. A result of zero or less keeps the old size.
  const float height = static_cast<float>(BottomManager::getInstance().y() / it->second) - kAboveBar - y() -
                       panel_->y() - list->y();
  if (height > 0) list->listPanel->setSize(list->wwidth, height);
}

void LevelActivityListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  removeChildren(0, -1, true);
  panel_.reset();
  packs_.clear();
}

}  // namespace dorvane
