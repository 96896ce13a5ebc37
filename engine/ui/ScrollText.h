#pragma once
// A long text that scrolls vertically inside a fixed box: plain text or the HTML subset the text
// field renders (font colour, size and face, bold, underline, line breaks, links). It wraps at the
// box's width less the padding and scrolls by drag like the scroll container. A tap on a link fires
// linkSignal with the link's target and dispatches Event::TRIGGERED carrying it as a std::string.

#include <memory>
#include <string>

#include "engine/display/TextField.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TapTracker.h"

namespace engine {

class ScrollText : public ScrollContainer {
 public:
  ScrollText();
  static std::shared_ptr<ScrollText> create() { return std::make_shared<ScrollText>(); }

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
  void setHAlign(HAlign a);
  float leading() const { return field_->leading(); }
  void setLeading(float leading);
  // Space between the box's edges and the text.
  void setPadding(float p);

  TextField& textField() { return *field_; }

  Signal<const std::string&> linkSignal;

 protected:
  Point contentSize() const override;
  void sizeChanged() override;

 private:
  void refit();
  void refitWidth();
  TextFieldPtr field_;
  TapTracker tracker_;
  float padding_ = 0;
};

using ScrollTextPtr = std::shared_ptr<ScrollText>;

}  // namespace engine
