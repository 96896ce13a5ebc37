/*
 * Builds the arena hub in its constructor: it finds the panel and its list, sets the row factory
 * and pitch, and fills the list from a fixed table. The rows themselves react to a selection, so
 * nothing is wired here.
 */
#include "application/view/ui/components/athletics/AthleticsNavigateView.h"

#include "application/view/ui/components/athletics/AthleticsNavigateItemView.h"
#include "engine/ui/List.h"

namespace dorvane {

AthleticsNavigateView::AthleticsNavigateView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                             const Payload& args)
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("AthleticsNavigateView");
  panel_ = ui_.needPart<TPanel>("contestBtnGroup_panel");
  // A missing control ends the build here; the view still exists, with an empty list_.
  if (!panel_) return;
  addChild(panel_);
  list_ = ui_.need<TList>(panel_, "contestBtn_list");
  if (!list_ || !list_->listPanel) return;
  const pugi::xml_node row = list_->itemXml;
  const engine::ListPtr& list = list_->listPanel;
  list->setItemRendererFactory([row] { return std::make_shared<AthleticsNavigateItemView>(row); });
  list->setLayout(engine::ListLayout::vertical(AthleticsNavigateItemView::kRowHeight));
  list->setData(contestBtnArr());
  // Asked after setData, since the page count depends on the rows. A list that fits on one page
  // doesn't scroll.
  if (list->verticalPageCount() <= 1) list->setVerticalScrollPolicy(engine::ScrollPolicy::Off);
  list_->showList();
}

const std::vector<nlohmann::json>& AthleticsNavigateView::contestBtnArr() {
  // Built on the first call and shared afterwards. The id also picks the row's pictures and, for
  // 3, the signal its event goes out on.
  static const std::vector<nlohmann::json> entries = {
      {{"id", 1}, {"CEvent", "athletics_free_fight_view"}, {"status", 1}, {"level", 10}},
      {{"id", 2}, {"CEvent", "athletics_rank_pk_fight_view"}, {"status", 1}, {"level", 15}},
      {{"id", 3}, {"CEvent", "scenes_pata_view"}, {"status", 1}, {"level", 12}},
      {{"id", 4}, {"CEvent", "athletics_jiebiao_list_view"}, {"status", 0}, {"level", 0}},
      {{"id", 5}, {"CEvent", "athletics_tuobiao_list_view"}, {"status", 0}, {"level", 0}},
  };
  return entries;
}

}  // namespace dorvane
