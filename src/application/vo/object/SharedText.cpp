/*
 * Keeps text_ and own_ in step: copying clones an owned string but only repeats a pool pointer,
 * and share() turns the first case into the second.
 */
#include "application/vo/object/SharedText.h"

#include <ostream>

#include "application/vo/object/TextPool.h"

namespace dorvane {

const std::string& SharedText::none() {
  static const std::string empty;
  return empty;
}

SharedText::SharedText(const SharedText& other) { *this = other; }

SharedText& SharedText::operator=(const SharedText& other) {
  if (this == &other) return *this;
  if (other.own_) {
    own_ = std::make_unique<const std::string>(*other.own_);
    text_ = own_.get();
  } else {
    own_.reset();
    text_ = other.text_;
  }
  return *this;
}

SharedText::SharedText(SharedText&& other) noexcept : text_(other.text_), own_(std::move(other.own_)) {
  other.text_ = nullptr;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
  if (this == &other) return *this;
  // The string keeps its address when own_ changes hands, so other.text_ is still valid to take.
  own_ = std::move(other.own_);
  text_ = other.text_;
  other.text_ = nullptr;
  return *this;
}

SharedText& SharedText::operator=(std::string text) {
  if (str() == text) return *this;
  own_ = std::make_unique<const std::string>(std::move(text));
  text_ = own_.get();
  return *this;
}

SharedText& SharedText::operator=(std::string_view text) {
  if (std::string_view(str()) == text) return *this;
  // Copies first, since the view may point into the string that own_ is about to free.
  return *this = std::string(text);
}

void SharedText::share() {
  if (!own_) return;
  // Must precede the reset, as intern reads *own_; an empty text becomes null, so isShared() stays
  // false for it.
  text_ = own_->empty() ? nullptr : &TextPool::getInstance().intern(*own_);
  own_.reset();
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

}  // namespace dorvane
