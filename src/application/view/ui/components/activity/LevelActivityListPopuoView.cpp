#include "application/view/ui/components/activity/LevelActivityListPopuoView.h"

#include "application/model/DailyLogProxy.h"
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
  list_ = ui_.need<TList>(panel_, "level_list");
  if (!list_ || !list_->listPanel) return;
  auto& list = *list_->listPanel;
  const pugi::xml_node row = list_->itemXml;
  list.setItemRendererFactory([row] { return std::make_shared<LevelActivityListItemClass>(row); });
  list.setLayout(engine::ListLayout::vertical(row ? row.attribute("height").as_float() : 0));
  list.setSelectable(false);
  // The slot outlives the panel: the token's lifetime tells the slot whether the panel is there.
  std::weak_ptr<int> alive = alive_;
  DailyLogProxy::getInstance().returnFun = [alive, this] {
    if (alive.lock()) refresh();
  };
  refresh();
  list_->showList();
}

void LevelActivityListPopuoView::refresh() {
  if (closed_ || !list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  for (const auto& pack : OpenServiceProxy::getInstance().levelArr()) rows.push_back({{"level", pack->level}});
  list_->listPanel->setData(std::move(rows));
  list_->listPanel->refreshRenderers();
}

void LevelActivityListPopuoView::initLevel() {
  if (!list_ || !list_->listPanel || !panel_) return;
  const auto& scales = StaticFunctionClass::scaleDic();
  auto it = scales.find(2);
  if (it == scales.end() || it->second <= 0) return;
  const float height = static_cast<float>(BottomManager::getInstance().y() / it->second) - kAboveBar - y() -
                       panel_->y() - list_->y();
  if (height > 0) list_->listPanel->setSize(list_->wwidth, height);
}

void LevelActivityListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  removeChildren(0, -1, true);
  panel_.reset();
  list_.reset();
}

}  // namespace dorvane
