#pragma once
// The skinned push button of the layout: a normal and a pressed skin from two regions of its
// atlas (one region gives a pressed skin at half brightness), an optional text label, the click
// sound at the end of every touch that began on it, and a selected look that swaps the skins.

#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/signal/Connection.h"
#include "engine/ui/Button.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TButton : public engine::Button, public IControl {
 public:
  TButton();
  ~TButton() override;

  void setControlInfo(pugi::xml_node xml) override;

  // true: the normal texture on the normal skin and the pressed one on the pressed skin; false
  // swaps them, so the button looks pressed at rest. isTrue becomes the opposite of value.
  void changeBtn(bool value);
  bool isTrue() const { return isTrue_; }
  // A selected button (true) shows the pressed texture at rest.
  void setIsTrue(bool value);
  // Toggles the selection.
  void selectFun();
  // The normal (true) or the pressed (false) texture on the normal skin only.
  void isOk(bool value);
  // Stops listening to touches and disposes the button.
  void dispose() override;

  const std::shared_ptr<engine::Texture>& upTexture() const { return upTexture_; }
  const std::shared_ptr<engine::Texture>& downTexture() const { return downTexture_; }
  const engine::ImagePtr& upImage() const { return upImage_; }
  const engine::ImagePtr& downImage() const { return downImage_; }

  // Loads the click ahead of the first tap of a screen that wants that tap smooth.
  static void prepareClick();

 private:
  void buildSkins(pugi::xml_node xml);
  void buildLabel(pugi::xml_node xml);
  void playClick();

  std::shared_ptr<engine::Texture> upTexture_, downTexture_;
  engine::ImagePtr upImage_, downImage_;
  bool isTrue_ = false;
  bool singlePicture_ = false;
  LayoutPlacement placement_;
  engine::Connection release_;
};

using TButtonPtr = std::shared_ptr<TButton>;

}  // namespace dorvane
