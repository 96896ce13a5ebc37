#pragma once
// The label callout of the chat rows: a label on a nine-slice background that grows with its
// text, wrapping once the label would be wider than maxWidth. Set the textures before the first
// text: without them there is no background to fit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Image.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

class TCallout : public engine::Sprite {
 public:
  TCallout();
  ~TCallout() override;

  void setTextures(const UIMediator::Scale9Textures& textures);
  void setContentText(const std::string& text);

  float padding() const { return padding_; }
  // Sets the four side paddings too.
  void setPadding(float p);
  float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
  // 0: no limit.
  float maxWidth = 0;
  // After every fit.
  std::function<void()> completeFun;

  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t c);
  bool isHTML() const { return isHtml_; }
  // While on, a tapped link of the label is dispatched again by the callout as Event::TRIGGERED
  // with the label's data, for the row that owns it.
  void setIsHTML(bool on);

  const engine::LabelPtr& label() const { return label_; }
  const std::shared_ptr<engine::Scale9Image>& background() const { return background_; }

 private:
  void fit();

  engine::LabelPtr label_;
  std::shared_ptr<engine::Scale9Image> background_;
  float padding_ = 0;
  std::uint32_t color_ = 0xFFFF00;
  bool isHtml_ = false;
  bool setting_ = false;
  engine::Connection resize_, link_;
};

using TCalloutPtr = std::shared_ptr<TCallout>;

}  // namespace dorvane
