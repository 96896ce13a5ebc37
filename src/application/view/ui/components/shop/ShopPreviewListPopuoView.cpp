/*
 * Opens a popup that lists the contents of a goods and closes it with an animation. The
 * constructor takes the contents and the title from the arguments; build() shows the panel, makes
 * one row per entry and turns off the bottom bar's touches. close() runs the closing animation
 * before delPanel(), and clearPanel() turns the bar's touches on again.
 */
#include "application/view/ui/components/shop/ShopPreviewListPopuoView.h"

#include "application/utils/effect/MaxOrMin.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/shop/ShopPreviewListItemClass.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// Each piece between semicolons becomes one JSON string, the whole data of one row. Empty pieces
// are dropped: "x;;y;" gives two rows, and an empty text gives none.
std::vector<nlohmann::json> entriesOf(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(';', start);
    std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!entry.empty()) out.emplace_back(std::move(entry));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

ShopPreviewListPopuoView::ShopPreviewListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : PopupPanelView(name, std::move(host), args, "shopPreview", nullptr),
      award_(engine::readString(args.plain(), "award")),
      title_(engine::readString(args.plain(), "title")) {
  setName("ShopPreviewListPopuoView");
}

void ShopPreviewListPopuoView::build() {
  // The shade takes the touches meant for what lies below; a tap on it does nothing. Without its
  // panel the popup still takes the bar's touches until it closes.
  showPanel("preview_panel", 2, kShadeAlpha);
  titleTxt_ = ui_.need<TText>(panel_, "title_txt");
  list_ = ui_.need<TList>(panel_, "preview_list");
  closeBtn_ = ui_.need<TButton>(panel_, "close_btn");
  if (titleTxt_) titleTxt_->setText(title_ + kTitleTail);
  if (closeBtn_) conns_.push_back(closeBtn_->triggeredSignal.add([this] { close(); }));
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto& list = *list_->listPanel;
    list.setSelectable(false);
    // Captures only the row's node, so creating a row does not depend on the popup.
    list.setItemRendererFactory([row] { return std::make_shared<ShopPreviewListItemClass>(row); });
    engine::ListLayout layout = engine::ListLayout::vertical(kRowGap);
    layout.paddingTop = kMarginTop;
    layout.paddingBottom = kMarginBottom;
    list.setLayout(layout);
    list.setData(entriesOf(award_));
    list_->showList();
  }
  BottomManager::getInstance().setTouchable(false);
  if (panel_) MaxOrMin::startMax(panel_, nullptr, panel_->scaleX());
}

void ShopPreviewListPopuoView::close() {
  if (closing_ || closed_) return;
  // Covers the time the animation runs, when closed_ is not yet set: a second tap on the button
  // must not start it again.
  closing_ = true;
  std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
  // The animation holds the popup weakly, so if the popup goes away first, the late call does
  // nothing.
  auto finish = [weak] {
    if (auto self = std::static_pointer_cast<ShopPreviewListPopuoView>(weak.lock())) self->delPanel();
  };
  // Without a panel there is nothing to animate, so the popup is taken down at once.
  if (panel_) MaxOrMin::startMin(panel_, finish);
  else finish();
}

// Undoes the setTouchable(false) of build(); without this the bar would stay dead after the popup
// closes.
void ShopPreviewListPopuoView::clearPanel() {
  // Only a built popup took the bar's touches.
  if (started_) BottomManager::getInstance().setTouchable(true);
  list_.reset();
}

}  // namespace dorvane
