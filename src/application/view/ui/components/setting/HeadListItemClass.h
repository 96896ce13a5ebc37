#pragma once
// One tile of the avatar chooser: the offered head under its frame, glowing while it is the
// chosen one. A touch that ends within the scroll threshold of where it began chooses it.
//
// The row's data is {"icon"}: the image id offered.

#include <memory>

#include "engine/display/Image.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"

namespace dorvane {

class HeadListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kTileHeight = 120;

  explicit HeadListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;

  long long iconId() const;
  bool glows() const { return glow_ && glow_->visible(); }
  // The touch ended moving dy points vertically from where it began.
  void touchEnded(float dy);

 protected:
  void showPanel() override;

 private:
  void onTouch(engine::Event& e);

  TImagePtr frame_, glow_;
  engine::ImagePtr head_;
  long long shown_ = 0;
  float startY_ = 0;
  bool down_ = false;
  engine::Connection touch_;
};

}  // namespace dorvane
