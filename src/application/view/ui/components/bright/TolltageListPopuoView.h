#pragma once
// The story map: a vertical scroller holding the background layer and, above it, the stage
// nodes, rebuilt whenever a background is laid out. The map rests with its bottom edge on the
// screen's bottom edge, where its first stages lie; the player drags to see the upper part.

#include <memory>
#include <vector>

#include "application/event/Payload.h"
#include "application/view/ui/components/bright/TolltageView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/ui/ScrollContainer.h"

namespace dorvane {

class TolltageListPopuoView : public engine::ScrollContainer {
 public:
  TolltageListPopuoView();

  // Rebuilds the nodes of the map whose background was just laid out.
  void showTollgates(int mapId);
  // Releases the background textures and lets go of the signals; the scene calls it once.
  void delPanel();
  void dispose() override;

  int mapId() const { return mapId_; }
  const std::vector<TolltageViewPtr>& nodes() const { return nodes_; }
  const engine::SpritePtr& nodeLayer() const { return nodeLayer_; }
  // The scroll position at which the map's bottom edge lies on the screen's bottom edge.
  float restPosition() const;

 private:
  void clearNodes();

  engine::SpritePtr nodeLayer_;
  std::vector<TolltageViewPtr> nodes_;
  int mapId_ = 0;
  bool closed_ = false;
  engine::Connection bgConn_, tollConn_;
};

}  // namespace dorvane
