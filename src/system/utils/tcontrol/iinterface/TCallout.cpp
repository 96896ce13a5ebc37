/*
 * Sizes and paints a speech bubble around a text field. A change of text or row length runs
 * measure, draw and centre in that order: measure sets the text size from the character count,
 * draw paints a box of that size plus padding into a new texture, and centre moves the field
 * inside it. The background sits at child index 0, beneath the field.
 */
#include "system/utils/tcontrol/iinterface/TCallout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"
#include "engine/vector/VectorCanvas.h"

namespace dorvane::iinterface {

namespace {

constexpr std::uint32_t kBorder = 0x993300;
constexpr std::uint32_t kFill = 0xDCE5EB;
constexpr float kBorderWidth = 2;

engine::HAlign hAlignOf(const std::string& a) {
  if (a == "left") return engine::HAlign::Left;
  if (a == "right") return engine::HAlign::Right;
  return engine::HAlign::Center;
}

engine::VAlign vAlignOf(const std::string& a) {
  if (a == "top") return engine::VAlign::Top;
  if (a == "bottom") return engine::VAlign::Bottom;
  return engine::VAlign::Center;
}

}  // namespace

TCallout::TCallout(const std::string& text, int size, const std::string& font, std::uint32_t colour, bool bold,
                   const std::string& vAlign, const std::string& hAlign)
    : fontSize_(size) {
  field_ = std::make_shared<engine::TextField>(50, 20, text, font, size, colour, bold);
  field_->setHAlign(hAlignOf(hAlign));
  field_->setVAlign(vAlignOf(vAlign));
  field_->setWordWrap(true);
  addChild(field_);
  measure();
  draw();
  centre();
}

void TCallout::setText(const std::string& text) {
  field_->setText(text);
  measure();
  draw();
  centre();
}

// Needs no measuring, since the text size does not depend on the padding; the box and the field's
// offset do.
void TCallout::setPadding(float p) {
  padding_ = std::max(0.0f, p);
  draw();
  centre();
}

void TCallout::setMaxRow(int r) {
  // A row holds at least one character; 0 would divide by zero.
  maxRow_ = std::max(1, r);
  measure();
  draw();
  centre();
}

void TCallout::setFontSize(int size) {
  fontSize_ = size;
  field_->setFontSize(size);
}

// Uses the height at the moment of the call, so set y after the text, padding or row length: a
// later redraw does not move the bubble to keep its tip in place.
void TCallout::setY(float y) { engine::Sprite::setY(y - height()); }

// Estimates the size as if each character were a square of the font size. With 25 characters, 10 a
// row and size 17, the width is 17 * 10 = 170 and the height 17 * 3 + 10 * 25 / 10 = 76.
void TCallout::measure() {
  const auto n = static_cast<float>(engine::Utf8::length(field_->text()));
  const auto r = static_cast<float>(maxRow_);
  const auto s = static_cast<float>(fontSize_);
  if (n <= 0) {
    textW_ = textH_ = 0;
  } else {
    textW_ = n >= r ? s * r : s * n;
    textH_ = s * std::ceil(n / r) + 10 * n / r;
  }
  // Keeps the field at least 1 by 1 when the text is empty; textW_ and textH_ stay 0, so the box
  // shrinks to its padding.
  field_->setWidth(std::max(1.0f, textW_));
  field_->setHeight(std::max(1.0f, textH_));
}

void TCallout::draw() {
  const float boxW = boxWidth(), boxH = boxHeight();
  const float half = 2 * kTailUnit, depth = 4 * kTailUnit;
  // The box starts at 1 because half of the 2-wide border lies outside its edge. A 182 by 88 box
  // has its middle at 92 and its bottom at 89, and the tail's tip at 89 + 1 + 16 = 106, which is
  // also the canvas height.
  const float cx = 1 + boxW / 2, bottom = 1 + boxH;
  const int w = static_cast<int>(std::ceil(boxW + kBorderWidth));
  const int h = static_cast<int>(std::ceil(bottom + kBorderWidth / 2 + depth));
  engine::VectorCanvas canvas(w, h);
  canvas.setStroke(kBorderWidth, kBorder);
  canvas.setFill(kFill);
  canvas.drawRoundRect(1, 1, boxW, boxH, kCorner, kCorner);
  // The tail: its slanted sides carry the border, and its base is painted over in the fill so the
  // border stays open under it.
  const float tip = bottom + kBorderWidth / 2 + depth;
  canvas.drawTriangle(cx - half, bottom, cx + half, bottom, cx, tip);
  canvas.clearStroke();
  canvas.setStroke(3, kFill);
  // One short of the base at both ends, so the slanted borders keep their joints with the box.
  canvas.drawLine(cx - half + 1, bottom, cx + half - 1, bottom);
  auto texture = canvas.toTexture();
  if (!background_) {
    background_ = engine::Image::create(texture);
    addChildAt(background_, 0);
  } else {
    // The old texture goes with its last owner.
    background_->setTexture(texture);
    background_->readjustSize();
  }
}

void TCallout::centre() {
  field_->setX(1 + padding_);
  field_->setY(1 + padding_);
}

}  // namespace dorvane::iinterface
