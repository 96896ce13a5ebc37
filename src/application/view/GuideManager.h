#pragma once
// The guide layer: the plot dialogue of a story-map point, one at a time.

#include "application/event/Payload.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class GuideManager : public engine::Sprite {
 public:
  GuideManager();
  void showGuide(const Payload& p);
  // The dialogue's close function.
  void closeGuide();
  const engine::DisplayObjectPtr& guideView() const { return guideView_; }

 private:
  engine::DisplayObjectPtr guideView_;
  engine::Connection request_;
};

}  // namespace dorvane
