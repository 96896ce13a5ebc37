#pragma once
// The award layer: one award popup at a time, chosen by the award's type. A new award replaces
// the popup on show at once; a replaced popup never runs its completion.

#include <memory>

#include "application/vo/object/AwardObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class AwardManager : public engine::Sprite {
 public:
  AwardManager();
  void showAward(const std::shared_ptr<AwardObject>& award);
  void delSprite();
  const engine::DisplayObjectPtr& awardtView() const { return awardtView_; }

 private:
  engine::DisplayObjectPtr awardtView_;
  engine::Connection request_;
};

}  // namespace dorvane
