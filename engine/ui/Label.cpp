/*
 * Wraps a text field and keeps its box and the control's size in step. Setters that can change the
 * extent of the text go through refit, while colour, underline and alignment go straight to the
 * field.
 */
#include "engine/ui/Label.h"

#include "engine/ui/TextLinks.h"

namespace engine {

Label::Label(const std::string& text)
    : field_(TextField::create(0, 0, text)),
      tracker_(*this) {
  TextLinks::follow(tracker_, *this, *field_, linkSignal);
  field_->setHAlign(HAlign::Left);
  field_->setVAlign(VAlign::Top);
  DisplayObjectContainer::addChild(field_);
  refit();
}

void Label::setText(const std::string& text) {
  field_->setText(text);
  refit();
}

void Label::setHtml(bool html) {
  field_->setHtml(html);
  refit();
}

TextFormat Label::textFormat() const { return field_->format(); }

void Label::setTextFormat(const TextFormat& f) {
  field_->setFormat(f);
  refit();
}

void Label::setFontName(const std::string& font) { field_->setFontName(font), refit(); }
void Label::setFontSize(int size) { field_->setFontSize(size), refit(); }
void Label::setColor(std::uint32_t color) { field_->setColor(color); }
void Label::setBold(bool bold) { field_->setBold(bold), refit(); }
void Label::setUnderline(bool underline) { field_->setUnderline(underline); }
void Label::setHAlign(HAlign a) { field_->setHAlign(a); }
void Label::setVAlign(VAlign a) { field_->setVAlign(a); }
void Label::setWordWrap(bool wrap) { field_->setWordWrap(wrap), refit(); }
void Label::setLeading(float leading) { field_->setLeading(leading), refit(); }

void Label::sizeChanged() { refit(); }

void Label::refit() {
  // setMeasuredSize below can lead to sizeChanged and so back here; the flag ends that loop.
  if (fitting_) return;
  fitting_ = true;
  const bool w = hasExplicitWidth(), h = hasExplicitHeight();
  // An axis without an explicit size follows the text. With only a width of 200 set, the mode is
  // AutoSize::Vertical: the field is given 200 and its resulting box height becomes the measured
  // height.
  field_->setAutoSize(w && h ? AutoSize::None : w ? AutoSize::Vertical : h ? AutoSize::Horizontal : AutoSize::Both);
  field_->setWidth(w ? controlWidth() : 0);
  field_->setHeight(h ? controlHeight() : 0);
  setMeasuredSize(field_->boxWidth(), field_->boxHeight());
  fitting_ = false;
}

}  // namespace engine
