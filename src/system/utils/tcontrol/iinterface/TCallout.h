#pragma once
// The drawn speech bubble: a rounded box with a tail under the middle of its bottom edge, sized
// by the number of characters of its text (MaxRow characters a row) and drawn by the client into
// a texture of its own. Its y is the tip of the tail. It lives in a namespace of its own because
// the chat rows' label callout bears the same name.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace dorvane::iinterface {

class TCallout : public engine::Sprite {
 public:
  explicit TCallout(const std::string& text = "", int size = 17, const std::string& font = "黑体",
                    std::uint32_t colour = 0xFFFFFF, bool bold = false, const std::string& vAlign = "center",
                    const std::string& hAlign = "center");

  const std::string& text() const { return field_->text(); }
  void setText(const std::string& text);
  float padding() const { return padding_; }
  void setPadding(float p);
  int maxRow() const { return maxRow_; }
  void setMaxRow(int r);
  // Takes effect at the next measuring.
  void setFontSize(int size);
  // The bottom edge, the tail's tip, goes to y. Hides the display object's setter: code that holds
  // the bubble as a plain display object places its top-left corner.
  void setY(float y);

  // The measured text size and the box around it.
  float textWidth() const { return textW_; }
  float textHeight() const { return textH_; }
  float boxWidth() const { return textW_ + 2 * padding_ + 2; }
  float boxHeight() const { return textH_ + 2 * padding_ + 2; }
  const engine::ImagePtr& background() const { return background_; }
  const engine::TextFieldPtr& field() const { return field_; }

  static constexpr int kCorner = 20;
  static constexpr float kTailUnit = 4;

 private:
  void measure();
  void draw();
  void centre();

  engine::TextFieldPtr field_;
  engine::ImagePtr background_;
  float padding_ = 5;
  int maxRow_ = 10;
  int fontSize_;
  float textW_ = 0, textH_ = 0;
};

using TCalloutPtr = std::shared_ptr<TCallout>;

}  // namespace dorvane::iinterface
