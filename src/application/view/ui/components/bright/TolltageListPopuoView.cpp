/*
 * Scrolls the shared background layer and the stage nodes together. One signal passes a background
 * request to AppBrightBgManager; another carries the map id to showTollgates, which replaces the
 * nodes and scrolls to the rest position. The nodes belong to this view and go with it, while the
 * background layer is only borrowed: delPanel releases its textures and detaches it.
 */
#include "application/view/ui/components/bright/TolltageListPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/TollgateProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/bright/AppBrightBgManager.h"

namespace dorvane {

TolltageListPopuoView::TolltageListPopuoView() {
  setName("TolltageListPopuoView");
  const auto& config = GameConfig::getInstance();
  setSize(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight));
  setHasElasticEdges(false);
  setHorizontalScrollPolicy(engine::ScrollPolicy::Off);
  setVerticalScrollPolicy(engine::ScrollPolicy::Auto);
  auto layer = AppBrightBgManager::shared();
  // The layer outlives this view, so it may still hang under an earlier parent.
  layer->removeFromParent();
  layer->setPosition(0, 0);
  addContent(layer);
  nodeLayer_ = std::make_shared<engine::Sprite>();
  nodeLayer_->setName("tolltage_layer");
  StaticFunctionClass::adaptive(*nodeLayer_, 2);
  addContent(nodeLayer_);
  bgConn_ = GameSignals::brightBgViewSignal.add([](const Payload& p) { AppBrightBgManager::getInstance().initView(p); });
  tollConn_ = GameSignals::brightTollgeteSignal.add([this](int mapId) { showTollgates(mapId); });
}

// A map no taller than the screen rests at 0.
float TolltageListPopuoView::restPosition() const { return std::max(0.0f, maxVerticalScrollPosition()); }

void TolltageListPopuoView::showTollgates(int mapId) {
  if (closed_) return;
  mapId_ = mapId;
  const auto& layer = AppBrightBgManager::getInstance();
  // The nodes sit inside the scaled nodeLayer_, so the screen height is divided by the scale: 1200
  // at scale 1.5 becomes 800.
  const double scale = StaticFunctionClass::getScale(2);
  const auto& config = GameConfig::getInstance();
  // Without a background the nodes stand on the screen's bottom edge.
  const float screenH = static_cast<float>(config.stageFullHeight / (scale > 0 ? scale : 1));
  const float mapH = std::max(layer.layerHeight(), screenH);
  clearNodes();
  // The rows are refilled by the next query: keep the records, not the list.
  const std::vector<TollgatePtr> stages = TollgateProxy::getInstance().geTtollgateArr(mapId);
  for (const auto& stage : stages) {
    // A pooled record is refilled by the next query; the node keeps a copy.
    auto own = stage ? std::make_shared<TollgateObject>(*stage) : nullptr;
    auto node = TolltageView::create(own, mapH);
    nodes_.push_back(node);
    nodeLayer_->addChild(node);
  }
  // Comes before restPosition(), so that the scroll range it reads counts the new nodes.
  contentChanged();
  setVerticalScrollPosition(restPosition());
}

void TolltageListPopuoView::clearNodes() {
  for (const auto& node : nodes_) {
    node->removeFromParent();
    node->dispose();
  }
  nodes_.clear();
}

void TolltageListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  // The signals go first, so none can rebuild nodes during the teardown.
  bgConn_.disconnect();
  tollConn_.disconnect();
  clearNodes();
  AppBrightBgManager::getInstance().disposeBg();
  // The layer is process-wide and serves the next visit.
  AppBrightBgManager::shared()->removeFromParent();
}

void TolltageListPopuoView::dispose() {
  delPanel();
  engine::ScrollContainer::dispose();
}

}  // namespace dorvane
