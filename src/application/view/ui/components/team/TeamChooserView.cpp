/*
 * Builds a popup list chooser around hooks that a subclass fills in. build() finds the panel and
 * then the list, lets bindOwn() look up further controls, gives the list its row factory and
 * layout, and fills it through updataInfo() before builtOwn() runs. offeredIds() supplies the ids,
 * and each becomes one row of data holding just that id. Without the panel nothing is built.
 */
#include "application/view/ui/components/team/TeamChooserView.h"

#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "engine/data/Json.h"

namespace dorvane {

TeamChooserView::TeamChooserView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                                 std::string screen, const char* panel, const char* list)
    : PopupPanelView(name, std::move(host), args, std::move(screen), nullptr),
      closeFun_(args.fn<void()>("close")),
      index_(engine::readInt(args.plain(), "index")),
      panelName_(panel),
      listName_(list) {}

void TeamChooserView::build() {
  panel_ = ui_.needPart<TPanel>(panelName_);
  if (!panel_) return;
  addChild(panel_);
  const double factor = StaticFunctionClass::adaptive(*panel_, 2);
  list_ = ui_.need<TList>(panel_, listName_);
  bindOwn();
  returnBtn_ = ui_.need<TButton>(panel_, "teamReturn_btn");
  if (list_ && list_->listPanel) {
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory(rowFactory(list_->itemXml));
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowHeight));
    // The list ends just above the bottom menu bar.
    auto& bar = BottomManager::getInstance();
    if (bar.stage() && factor > 0) {
      // Dividing by the factor brings the bar's position into the panel's own scale: with the bar
      // at 960, a factor of 1.2 and the list at 100, the height is 800 - 100 - 18 = 682. A result
      // not above 0 leaves the list's own height.
      const float height = static_cast<float>(bar.y() / factor) - list_->y() - kAboveBar;
      if (height > 0) {
        list_->hheight = height;
        list_->listPanel->setSize(list_->wwidth, height);
      }
    }
    list_->showList();
  }
  if (returnBtn_) conns_.push_back(returnBtn_->triggeredSignal.add([this] { goBack(); }));
  updataInfo();
  builtOwn();
}

void TeamChooserView::updataInfo() {
  if (closed_) return;
  showOwn();
  const std::vector<double> offered = offeredIds();
  if (!list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  for (const double id : offered) rows.push_back({{"id", id}});
  list_->listPanel->setData(std::move(rows));
}

void TeamChooserView::goBack() {
  // Copied first, so that no member is read once delPanel() has run.
  const int line = index_;
  delPanel();
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"index", line}}));
}

void TeamChooserView::close() {
  if (closeFun_) closeFun_();
}

}  // namespace dorvane
