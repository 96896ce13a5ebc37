#pragma once
// One stage of the story map: its picture, name and star row, grey while its opening conditions
// are unmet, and what a tap does: the opening conditions for a locked stage, the wanted screen
// for a wanted point, the stage popup for a stage won before, the plot dialogue before a first
// fight. Stars, the locked look and the marker are decided once, when the node is built.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/TollgateObject.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class TolltageView : public engine::Sprite {
 public:
  static constexpr int kWantedPoint = 2;
  static constexpr int kNoMarker = 1;
  // Node positions refer to a line this far above the map's bottom edge.
  static constexpr float kBaseLine = 1280;

  // `mapHeight`: the height of the map in map units; the node is placed from its bottom edge.
  TolltageView(TollgatePtr toll, float mapHeight);
  // A node with its picture asked for.
  static std::shared_ptr<TolltageView> create(TollgatePtr toll, float mapHeight);

  // What a tap does.
  void tap();
  void dispose() override;

  const TollgatePtr& toll() const { return toll_; }
  int stars() const { return stars_; }
  bool open() const { return open_; }
  bool holdsMarker() const;
  const TPanelPtr& panel() const { return panel_; }
  const engine::ImagePtr& picture() const { return picture_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void loadPicture();
  void showPicture(const std::shared_ptr<engine::Texture>& texture);
  void showStars();
  void takeMarker();
  void onTouch(engine::Event& e);

  TollgatePtr toll_;
  float mapHeight_ = 0;
  EntryViewSupport ui_{"tolltage"};
  TPanelPtr panel_, stars_panel_;
  TTextPtr name_;
  engine::DisplayObjectPtr frame_;
  engine::ImagePtr picture_;
  int stars_ = 0;
  bool open_ = true, down_ = false, disposed_ = false;
  engine::Connection touch_, claim_;
};

using TolltageViewPtr = std::shared_ptr<TolltageView>;

}  // namespace dorvane
