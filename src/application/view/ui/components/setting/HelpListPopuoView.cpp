/*
 * Builds the list of help topics between the top picture and the bottom bar. build places the two
 * backgrounds, sizes the list to the height left over, gives it a factory for HelpListItemClass
 * rows and then hands it the HelpProxy topics as JSON. A missing panel or list ends build early,
 * leaving just what was placed before it.
 */
#include "application/view/ui/components/setting/HelpListPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/HelpProxy.h"
#include "application/view/ui/components/setting/HelpListItemClass.h"

namespace dorvane {

HelpListPopuoView::HelpListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "helpList", nullptr) {
  setName("HelpListPopuoView");
}

void HelpListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  const float width = static_cast<float>(config.stageWidth);
  // At a stage height of 1024 this is 1024 - 84.6 - 130 = 809.4.
  const float bgHeight = static_cast<float>(config.stageHeight) - kBgTop - kBarHeight;
  if (auto top = ui_.needPart<engine::DisplayObject>("setTop_Scale3Image")) {
    addChild(top);
    top->setWidth(width);
    top->setHeight(kTopHeight);
  }
  if (auto bg = ui_.needPart<engine::DisplayObject>("setBg_Scale9Image")) {
    // Goes behind the top picture, which is 99 high while this one already starts at 84.6.
    addChildAt(bg, 0);
    bg->setY(kBgTop);
    bg->setWidth(width);
    bg->setHeight(bgHeight);
  }
  panel_ = ui_.needPart<TPanel>("helpList_panel");
  if (!panel_) return;
  addChild(panel_);
  list_ = ui_.need<TList>(panel_, "help_list");
  if (!list_ || !list_->listPanel) return;
  // A pugi node is a handle that does not own its document, so the factory's copy works only while
  // that document lives.
  const pugi::xml_node row = list_->itemXml;
  list_->listPanel->setSelectable(false);
  list_->listPanel->setItemRendererFactory([row] { return std::make_shared<HelpListItemClass>(row); });
  list_->listPanel->setLayout(engine::ListLayout::vertical(HelpListItemClass::kRowHeight));
  // With bgHeight 809.4, the panel at y 100 and the list at y 20, this is 809.4 - 15.4 - 20 - 10 =
  // 764.
  const float listHeight = bgHeight - (panel_->y() - kBgTop) - list_->y() - 10;
  if (listHeight > 0) {
    list_->hheight = listHeight;
    list_->listPanel->setSize(list_->wwidth, listHeight);
  }
  list_->showList();
  std::vector<nlohmann::json> rows;
  if (const auto& topics = HelpProxy::getInstance().getHelpList())
    for (const auto& h : *topics)
      if (h) rows.push_back({{"id", h->id}, {"uiName", h->uiName}, {"helpName", h->helpName}, {"context", h->context}});
  // Set before the rows are moved into the list, because it needs their count.
  list_->listPanel->setVerticalScrollPolicy(rows.size() > HelpProxy::kRowsWithoutScrolling ? engine::ScrollPolicy::Auto
                                                                                  : engine::ScrollPolicy::Off);
  list_->listPanel->setData(std::move(rows));
}

void HelpListPopuoView::clearPanel() {
  list_.reset();
}

}  // namespace dorvane
