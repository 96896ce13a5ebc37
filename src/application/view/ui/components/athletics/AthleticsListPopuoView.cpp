/*
 * Gives list popups their shared wiring. A subclass binds its list to a row factory with
 * buildList, then hands over fresh data through showRows, usually from the update it registered
 * with refreshOn. The listeners are gathered in conns_, so they end with the view.
 */
#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"

#include "application/event/GameSignals.h"
#include "engine/anim/TweenEngine.h"

namespace dorvane {

AthleticsListPopuoView::AthleticsListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                               const Payload& args, std::string shortName, std::string screen)
    : PopupPanelView(name, std::move(host), args, std::move(screen), nullptr),
      delFun_(args.fn<void()>("close")),
      shortName_(std::move(shortName)) {
  setName(shortName_);
}

void AthleticsListPopuoView::refreshOn(const std::string& signalName, std::function<void()> update) {
  conns_.push_back(GameSignals::athleticsViewSignal.add([signalName, update = std::move(update)](const Payload& p) {
    // Many names travel on this one signal, so each listener filters for its own.
    if (p.name() == signalName) update();
  }));
}

void AthleticsListPopuoView::buildList(const TPanelPtr& panel, const std::string& name, float pitch,
                                       RowFactory factory, std::function<void(int)> choose) {
  list_ = ui_.need<TList>(panel, name);
  if (!list_ || !list_->listPanel) return;
  const pugi::xml_node row = list_->itemXml;
  // The node is a light handle that doesn't own its XML, so the layout document must outlive the
  // factory.
  list_->listPanel->setItemRendererFactory([factory = std::move(factory), row] { return factory(row); });
  list_->listPanel->setLayout(engine::ListLayout::vertical(pitch));
  if (choose) conns_.push_back(list_->listPanel->changeSignal.add(std::move(choose)));
  list_->showList();
}

void AthleticsListPopuoView::showRows(std::vector<nlohmann::json> rows) {
  if (!list_ || !list_->listPanel) return;
  list_->listPanel->setData(std::move(rows));
  list_->listPanel->setVerticalScrollPosition(0);
}

void AthleticsListPopuoView::addButtonColumn(std::initializer_list<TButtonPtr> buttons, float x, float y,
                                             float pitch) {
  for (const TButtonPtr& b : buttons) {
    // A missing button takes no slot: with the second of three absent, the third moves up into its
    // place.
    if (!b) continue;
    addChild(b);
    b->setPosition(x, y);
    y += pitch;
  }
}

void AthleticsListPopuoView::keepUntilNextFrame() {
  auto keep = shared_from_this();
  // The empty callback does nothing but hold the reference until the delayed call has run.
  engine::TweenEngine::getInstance().delayedCall(0, [keep] {});
}

}  // namespace dorvane
