#pragma once
// An on/off switch: a track with a thumb that slides to the right when on. A tap toggles it; the
// thumb can also be dragged, and the switch settles on the side the thumb was let go on. A drag of
// the thumb claims the touch, so a scroller around the switch does not move. The on text shows on
// the track's left while on, the off text on its right while off. The slide runs on the frame clock.

#include <memory>
#include <string>

#include "engine/display/TextField.h"
#include "engine/signal/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

namespace engine {

class ToggleSwitch : public Control {
 public:
  ToggleSwitch();
  static std::shared_ptr<ToggleSwitch> create() { return std::make_shared<ToggleSwitch>(); }

  bool isSelected() const { return selected_; }
  // animate slides the thumb over; otherwise it jumps.
  void setSelected(bool on, bool animate = false);

  // The track while on (and while off, unless an off track is given).
  void setOnTrackSkin(DisplayObjectPtr skin);
  void setOffTrackSkin(DisplayObjectPtr skin);
  const ButtonPtr& thumb() const { return thumb_; }

  const std::string& onText() const { return onLabel_->text(); }
  const std::string& offText() const { return offLabel_->text(); }
  void setOnText(const std::string& text);
  void setOffText(const std::string& text);
  void setLabelFormat(const TextFormat& f);
  TextField& onLabel() { return *onLabel_; }
  TextField& offLabel() { return *offLabel_; }

  // The new state; Event::CHANGE is dispatched too.
  Signal<bool> changeSignal;

 protected:
  void sizeChanged() override;
  void leftStage() override;

 private:
  void onTouch(Event& e);
  void onClaim(Event& e);
  void onFrame();
  float travel() const;
  void placeThumb(float x);
  void refreshTrack();
  void measure();
  void layoutParts();

  DisplayObjectPtr onTrack_, offTrack_, shownTrack_;
  Point trackSize_;
  ButtonPtr thumb_;
  TextFieldPtr onLabel_, offLabel_;
  bool selected_ = false;
  float thumbX_ = 0;
  float target_ = 0;
  int touchId_ = -1;
  bool dragging_ = false;
  bool claimed_ = false;
  float touchStartX_ = 0, thumbStartX_ = 0;
  Connection touchConn_, claimConn_, frameConn_, thumbConn_;
};

using ToggleSwitchPtr = std::shared_ptr<ToggleSwitch>;

}  // namespace engine
