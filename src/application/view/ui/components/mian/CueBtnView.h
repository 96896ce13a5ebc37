#pragma once
// A menu button: the layout button with a pulsing "new" badge. A tap on the layout button is sent
// on as a trigger event of the menu button itself, so menus listen on their menu buttons. While
// a touch is held on it the whole menu button grows to 1.2, back to 1 when the touch leaves.

#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/ZoomImage.h"

namespace dorvane {

class CueBtnView : public engine::Sprite {
 public:
  explicit CueBtnView(const std::string& layoutName);
  static std::shared_ptr<CueBtnView> create(const std::string& layoutName);

  // Shows or hides the badge.
  void tishi(bool shown);
  // Places the badge: "left", "center" or "right", moved by shift.
  void hAlign(const std::string& alignment = "left", float shift = 0);
  void delPanel() {}

  static constexpr float kPressedScale = 1.2f;

  const TButtonPtr& button() const { return button_; }
  const ZoomImagePtr& badge() const { return badge_; }

 private:
  TButtonPtr button_;
  ZoomImagePtr badge_;
  void pressFeedback(engine::Event& e);

  engine::Connection tap_;
  engine::Connection placed_;
  engine::Connection press_;
};

using CueBtnViewPtr = std::shared_ptr<CueBtnView>;

}  // namespace dorvane
