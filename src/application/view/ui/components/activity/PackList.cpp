/*
 * Binds a list control to a row factory and a data source, then refills it on request. The show
 * method sets the panel up and puts a refresh callback in DailyLogProxy's returnFun, replacing the
 * one before it.
 */
#include "application/view/ui/components/activity/PackList.h"

#include "application/model/DailyLogProxy.h"
#include "engine/ui/List.h"

namespace dorvane {

void PackList::show(TListPtr list, const RowFactory& factory, RowsFun rows) {
  list_ = std::move(list);
  rows_ = std::move(rows);
  if (!list_ || !list_->listPanel) return;
  auto& panel = *list_->listPanel;
  const pugi::xml_node row = list_->itemXml;
  panel.setItemRendererFactory([factory, row] { return factory(row); });
  panel.setLayout(engine::ListLayout::vertical(row ? row.attribute("height").as_float() : 0));
  panel.setSelectable(false);
  // The callback also captures this; alive_ dies with the object, so a failed lock keeps refresh
  // from running on a destroyed list.
  std::weak_ptr<int> alive = alive_;
  DailyLogProxy::getInstance().returnFun = [alive, this] {
    if (alive.lock()) refresh();
  };
  refresh();
  list_->showList();
}

void PackList::refresh() {
  if (!list_ || !list_->listPanel || !rows_) return;
  list_->listPanel->setData(rows_());
  list_->listPanel->refreshRenderers();
}

void PackList::clear() { list_.reset(); }

}  // namespace dorvane
