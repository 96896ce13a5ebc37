#pragma once
// A text label: a text field with the text renderer's settings (font, size, colour, bold, underline,
// alignment, wrapping, leading, HTML). Without an explicit size it is the size of its text; with a
// width only it wraps at that width and grows downwards. A tap on a link of an HTML text fires
// linkSignal with the link's target and dispatches Event::TRIGGERED carrying it as a std::string.

#include <memory>
#include <string>

#include "engine/display/TextField.h"
#include "engine/signal/Signal.h"
#include "engine/ui/Control.h"
#include "engine/ui/TapTracker.h"

namespace engine {

class Label : public Control {
 public:
  explicit Label(const std::string& text = "");
  static std::shared_ptr<Label> create(const std::string& text = "") { return std::make_shared<Label>(text); }

  const std::string& text() const { return field_->text(); }
  void setText(const std::string& text);
  bool isHtml() const { return field_->html(); }
  void setHtml(bool html);

  TextFormat textFormat() const;
  void setTextFormat(const TextFormat& f);
  void setFontName(const std::string& font);
  void setFontSize(int size);
  void setColor(std::uint32_t color);
  void setBold(bool bold);
  void setUnderline(bool underline);
  void setHAlign(HAlign a);
  void setVAlign(VAlign a);
  void setWordWrap(bool wrap);
  void setLeading(float leading);

  TextField& textField() { return *field_; }
  const TextField& textField() const { return *field_; }

  Signal<const std::string&> linkSignal;

 protected:
  void sizeChanged() override;

 private:
  void refit();
  TextFieldPtr field_;
  TapTracker tracker_;
  bool fitting_ = false;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine
