#pragma once
// A short text drawn as a row of character pictures of its atlas, named prefix + character +
// suffix ("l7.png"), in one batch. Rank and stage numbers use it with the prefixes "l" and "p",
// centred.

#include <memory>
#include <string>

#include "engine/display/QuadBatch.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TImageText : public engine::QuadBatch, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  // The settings take effect at the next text. Nothing is drawn until imgName is set.
  std::string imgName;
  std::string imgType = ".png";
  // "left", "center" (equal gaps before, between and after) or "right" (ending at the width).
  std::string hAlign = "left";

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  float layoutWidth() const { return width_; }
  float layoutHeight() const { return height_; }

 private:
  std::string fileName_;
  float width_ = 0, height_ = 0;
  std::string text_;
  LayoutPlacement placement_;
};

using TImageTextPtr = std::shared_ptr<TImageText>;

}  // namespace dorvane
