#pragma once
// A row of layout buttons with an overlay that shows the selected tab's pressed picture, and the
// tab's label again in front of it (the overlay would hide the one beneath). Every
// tap selects, also on the tab already selected, so its screen's callback runs again (screens use
// that to refresh a page).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TTabBar : public engine::Sprite, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  // Selects tab i and calls downFun(i). An index outside the tabs is ignored.
  void setSelectedIndex(int index);
  // The look of a selection without the callback.
  void selectFun(int index);
  engine::DisplayObjectPtr sonDisplay(const std::string& name) const;
  // Shows or hides the count children before the overlay (after the first selection: the last
  // count tabs).
  void openOrClose(int count, bool visible);
  void dispose() override;

  int numTabs() const { return static_cast<int>(tabs_.size()); }
  TButtonPtr tabAt(int index) const;
  int selectedIndex() const { return selected_; }
  const engine::ImagePtr& overlay() const { return overlay_; }
  const engine::TextFieldPtr& overlayLabel() const { return overlayLabel_; }

  std::function<void(int)> downFun;
  // The vertical offset of the selected tab.
  float move = 0;

 private:
  void tabTapped(const TButton* tab);
  // The selected tab at move and the overlay over it.
  void markSelected();

  std::vector<TButtonPtr> tabs_;
  std::map<std::string, TButtonPtr> named_;
  std::vector<engine::Connection> conns_;
  engine::Connection placedConn_;
  engine::ImagePtr overlay_;
  engine::TextFieldPtr overlayLabel_;
  int selected_ = -1;
  LayoutPlacement placement_;
};

using TTabBarPtr = std::shared_ptr<TTabBar>;

}  // namespace dorvane
