#pragma once
// A push button: a skin per state (up, down, hover, disabled; each falls back to the up skin), an
// optional text label, and press feedback: the down skin, or a slight shrink when there is none.
// It triggers when a touch that began on it ends over it, unless a scroller took the touch over.
// Skins are stretched to the button's size; without an explicit size the button takes the up skin's.

#include <memory>
#include <string>

#include "engine/display/TextField.h"
#include "engine/signal/Signal.h"
#include "engine/ui/Control.h"
#include "engine/ui/TapTracker.h"

namespace engine {

enum class ButtonState { Up, Down, Hover, Disabled };

class Button : public Control {
 public:
  Button();
  ~Button() override;
  static std::shared_ptr<Button> create() { return std::make_shared<Button>(); }

  void setUpSkin(DisplayObjectPtr skin);
  void setDownSkin(DisplayObjectPtr skin);
  void setHoverSkin(DisplayObjectPtr skin);
  void setDisabledSkin(DisplayObjectPtr skin);
  const DisplayObjectPtr& upSkin() const { return upSkin_; }
  const DisplayObjectPtr& downSkin() const { return downSkin_; }
  const DisplayObjectPtr& hoverSkin() const { return hoverSkin_; }
  const DisplayObjectPtr& disabledSkin() const { return disabledSkin_; }
  // The skin on show now.
  const DisplayObjectPtr& currentSkin() const { return shownSkin_; }

  const std::string& label() const;
  void setLabel(const std::string& text);
  // The label's text field, for settings the setters below do not cover.
  TextField& labelField() { return *label_; }
  TextFormat labelFormat() const;
  void setLabelFormat(const TextFormat& f);
  void setFontName(const std::string& font);
  void setFontSize(int size);
  void setFontColor(std::uint32_t color);
  void setBold(bool bold);
  void setLabelHAlign(HAlign a);
  void setLabelVAlign(VAlign a);
  // Space between the label and the button's edges.
  void setPadding(float p);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  ButtonState state() const { return state_; }
  // The scale the face shrinks to while pressed when there is no down skin.
  void setPressScale(float s);

  // The button itself is the target of every touch on it: a skin swapped while pressed must not
  // take the touch away with it.
  DisplayObject* hitTest(Point local) override;

  // Fired (and Event::TRIGGERED dispatched) for a completed tap.
  Signal<> triggeredSignal;
  // Every end of a touch that began on the button, wherever it was lifted and even when a scroller
  // took it over (click sounds).
  Signal<> releaseSignal;

 protected:
  // A completed tap: fires the signal and the event. Toggles extend it.
  virtual void trigger();
  // The skin for a state; toggles choose by their selection too.
  virtual DisplayObjectPtr skinFor(ButtonState s) const;
  // Shows the skin and feedback of the current state; call after anything that changes the choice.
  void refreshFace();
  void sizeChanged() override;
  void leftStage() override;

 private:
  void setSkin(DisplayObjectPtr& slot, DisplayObjectPtr skin);
  void setState(ButtonState s);
  void measure();
  void layoutFace();

  DisplayObjectPtr upSkin_, downSkin_, hoverSkin_, disabledSkin_;
  DisplayObjectPtr shownSkin_;
  Point upSkinSize_;
  SpritePtr face_;
  TextFieldPtr label_;
  float padding_ = 0;
  float pressScale_ = 0.95f;
  bool enabled_ = true;
  bool pressed_ = false;
  bool hovering_ = false;
  ButtonState state_ = ButtonState::Up;
  TapTracker tracker_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine
