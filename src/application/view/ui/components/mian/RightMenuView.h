#pragma once
// A side column of scene buttons that the hall can carry; the hall does not show it. Its badges,
// once added, stay.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/ZoomImage.h"

namespace dorvane {

class RightMenuView : public engine::Sprite {
 public:
  struct Entry {
    std::string name;
    std::string CEvent;
  };

  static constexpr float kColumnStep = 148;
  static constexpr float kRightMargin = 20;
  static constexpr float kBanditsBelow = 60;

  RightMenuView();

  void touchFun(const std::string& buttonName);
  void delPanel();

  static std::vector<Entry> menuTable();
  TButtonPtr button(const std::string& name) const;
  // The badges added so far, by button name.
  bool hasBadge(const std::string& name) const;

 private:
  void layout();
  void addBadge(const std::string& name);

  std::vector<Entry> entries_;
  std::vector<TButtonPtr> buttons_;
  std::vector<std::pair<std::string, ZoomImagePtr>> badges_;
  std::vector<engine::Connection> conns_;
  bool closed_ = false;
};

}  // namespace dorvane
