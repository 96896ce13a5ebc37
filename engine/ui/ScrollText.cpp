/*
 * Puts one text field into the scrolling content and ties its wrap width to the control's width.
 * Setters that can change the text's extent update the field and then call refit(), which lays the
 * field out before announcing the changed content. Colour and alignment go to the field alone.
 */
#include "engine/ui/ScrollText.h"

#include <algorithm>

#include "engine/ui/TextLinks.h"

namespace engine {

ScrollText::ScrollText() : field_(TextField::create(0, 0)), tracker_(*this) {
  setHorizontalScrollPolicy(ScrollPolicy::Off);
  field_->setAutoSize(AutoSize::Vertical);
  field_->setWordWrap(true);
  field_->setHAlign(HAlign::Left);
  field_->setVAlign(VAlign::Top);
  content()->addChild(field_);
  // A drag claims the touch and so is no tap; only a touch that stayed put opens a link.
  TextLinks::follow(tracker_, *this, *field_, linkSignal);
  refit();
}

void ScrollText::setText(const std::string& text) {
  field_->setText(text);
  refit();
}

void ScrollText::setHtml(bool html) {
  field_->setHtml(html);
  refit();
}

TextFormat ScrollText::textFormat() const { return field_->format(); }

void ScrollText::setTextFormat(const TextFormat& f) {
  field_->setFormat(f);
  refit();
}

void ScrollText::setFontName(const std::string& font) { field_->setFontName(font), refit(); }
void ScrollText::setFontSize(int size) { field_->setFontSize(size), refit(); }
void ScrollText::setColor(std::uint32_t color) { field_->setColor(color); }
void ScrollText::setBold(bool bold) { field_->setBold(bold), refit(); }
void ScrollText::setHAlign(HAlign a) { field_->setHAlign(a); }
void ScrollText::setLeading(float leading) { field_->setLeading(leading), refit(); }

void ScrollText::setPadding(float p) {
  padding_ = std::max(0.0f, p);
  refit();
}

// Empty text reports no extent, so padding alone gives nothing to scroll. With an explicit width
// the content is exactly as wide as the control.
Point ScrollText::contentSize() const {
  if (field_->text().empty()) return {0, 0};
  const float w = hasExplicitWidth() ? controlWidth() : field_->textBounds().width + 2 * padding_;
  return {w, field_->boxHeight() + 2 * padding_};
}

void ScrollText::sizeChanged() {
  // Rewrapped first, so that a height read through contentSize() belongs to the new width.
  refitWidth();
  ScrollContainer::sizeChanged();
}

void ScrollText::refitWidth() {
  // Text wraps at the box's width; without one it keeps its lines as written.
  field_->setPosition(padding_, padding_);
  // A control 200 wide with padding 10 wraps at 180. The floor of 1 matters because 0 means no
  // wrap width.
  field_->setWidth(hasExplicitWidth() ? std::max(1.0f, controlWidth() - 2 * padding_) : 0.0f);
}

void ScrollText::refit() {
  refitWidth();
  contentChanged();
}

}  // namespace engine
