#pragma once
// The native loading bar on the overlay layer, shown from the start of the client until the first
// entry scene has its textures: the full-screen loading picture, the bar frame near the bottom
// with a window (maskUi) that slides to reveal the filled bar, and a line of text with the stage
// and its percentage: "更新配置文件..." while the tables are checked and downloaded, then
// "Loading..." while the start-up queue loads.
//
// Its pictures are part of the client itself, read from the application directory when it is
// built, before any asset is loaded.

#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class LoadingPopuoView : public engine::Sprite {
 public:
  // The atlas of the bar's pictures: loadBg, contentUi (the frame) and loadFill.
  static constexpr const char* kAtlasPath = "res/ui/loadingUi";

  // Builds the bar and registers its progress displays with the start-up stages; it makes the
  // asset stage the start-up's own.
  static std::shared_ptr<LoadingPopuoView> create();
  LoadingPopuoView();

  // For a ratio r the window stands at its start plus its width times r, and the text is the
  // stage's text followed by the whole percent. The -1 that ends the table downloads changes
  // nothing.
  void showProgress(const std::string& stageText, double r);

  const std::string& text() const { return text_->text(); }
  const std::shared_ptr<engine::Sprite>& loadingUi() const { return loadingUi_; }
  const std::shared_ptr<engine::Sprite>& contentUi() const { return contentUi_; }
  const std::shared_ptr<engine::Sprite>& maskUi() const { return maskUi_; }
  float maskStart() const { return maskStart_; }
  float maskWidth() const { return fillW_; }

 private:
  void build();
  void registerProgress();

  std::shared_ptr<engine::Sprite> loadingUi_;
  engine::ImagePtr loadBg_;
  std::shared_ptr<engine::Sprite> contentUi_;
  std::shared_ptr<engine::Sprite> maskUi_;
  engine::ImagePtr fill_;
  engine::TextFieldPtr text_;
  float fillX_ = 0, fillW_ = 0, fillH_ = 0;
  float maskStart_ = 0;
  engine::Connection startup_;
};

}  // namespace dorvane
