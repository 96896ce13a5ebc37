#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"

#include "application/event/GameSignals.h"
#include "engine/anim/TweenEngine.h"
#include "engine/event/Event.h"

namespace dorvane {

AthleticsListPopuoView::AthleticsListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                               const Payload& args, std::string shortName, std::string screen)
    : FeatureSubView(name, std::move(host), args),
      ui_(std::move(screen)),
      delFun_(args.fn<void()>("close")),
      shortName_(std::move(shortName)) {
  setName(shortName_);
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    built_ = true;
    added_.disconnect();
    build();
  });
}

void AthleticsListPopuoView::refreshOn(const std::string& signalName, std::function<void()> update) {
  conns_.push_back(GameSignals::athleticsViewSignal.add([signalName, update = std::move(update)](const Payload& p) {
    if (p.name() == signalName) update();
  }));
}

void AthleticsListPopuoView::buildList(const TPanelPtr& panel, const std::string& name, float pitch,
                                       RowFactory factory, std::function<void(int)> choose) {
  list_ = ui_.need<TList>(panel, name);
  if (!list_ || !list_->listPanel) return;
  const pugi::xml_node row = list_->itemXml;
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
    if (!b) continue;
    addChild(b);
    b->setPosition(x, y);
    y += pitch;
  }
}

void AthleticsListPopuoView::keepUntilNextFrame() {
  auto keep = shared_from_this();
  engine::TweenEngine::getInstance().delayedCall(0, [keep] {});
}

void AthleticsListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  closing();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
