/*
 * Draws the start-up loading bar and moves it as the loading stages report their ratios. create
 * builds the view and then hands weak callbacks to the table and asset controllers, each tied to
 * its stage text, and all of them end in showProgress. The bar is a clipped window sliding over a
 * fill that stands still in the frame, so the two x positions must change together. The startup
 * signal takes the view off its parent.
 */
#include "application/view/ui/components/loading/LoadingPopuoView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ResourceModule.h"
#include "application/GameConfig.h"
#include "application/controller/resources/AssetsController.h"
#include "application/controller/resources/ConfigXMLController.h"
#include "application/controller/resources/GameConfigController.h"
#include "application/event/GameSignals.h"
#include "engine/display/TextureAtlas.h"
#include "engine/io/FileSystem.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kDownloadText = "更新配置文件...";
constexpr const char* kTableText = "加载配置文件...";
constexpr const char* kQueueText = "Loading...";
// The frame's size when its picture is missing, so the text still has its place.
constexpr float kFrameW = 560, kFrameH = 60;

// The result is never null: if the picture or its description cannot be read, an atlas without a
// texture is returned, and build falls back to default sizes for each picture it does not find.
std::shared_ptr<engine::TextureAtlas> readAtlas() {
  auto& fs = engine::FileSystem::getInstance();
  const std::string base = LoadingPopuoView::kAtlasPath;
  auto png = fs.readApp(base + ".png");
  auto xml = fs.readApp(base + ".xml");
  auto texture = png ? engine::Texture::fromBytes(*png) : nullptr;
  if (!texture || !xml) {
    std::fprintf(stderr, "[loading] the loading bar's pictures %s are missing; the bar shows its text only\n",
                 base.c_str());
    return std::make_shared<engine::TextureAtlas>(nullptr);
  }
  return std::make_shared<engine::TextureAtlas>(texture, *xml);
}

}  // namespace

std::shared_ptr<LoadingPopuoView> LoadingPopuoView::create() {
  auto view = std::make_shared<LoadingPopuoView>();
  // Registration needs shared_from_this, which works only once make_shared has finished, so the
  // constructor cannot do it. A view made directly therefore receives no progress.
  view->registerProgress();
  return view;
}

LoadingPopuoView::LoadingPopuoView() {
  setName("LoadingPopuoView");
  setTouchable(false);
  startup_ = GameSignals::startupSignal.addOnce([this] {
    auto self = shared_from_this();  // the parent may hold the last reference
    removeFromParent();
  });
  UIMediator::getInstance().setUiTextureList(&GameConfig::getInstance().assetManager());
  // showProgress uses the window and the text without a null check, so build must come first.
  build();
  showProgress(kDownloadText, 0);
}

void LoadingPopuoView::registerProgress() {
  std::weak_ptr<LoadingPopuoView> weak = std::static_pointer_cast<LoadingPopuoView>(shared_from_this());
  // Makes one callback per stage. The stage text is kept as a bare pointer, which holds because
  // the texts passed in are constants that live as long as the program.
  auto display = [weak](const char* stage) {
    return [weak, stage](double r) {
      if (auto self = weak.lock()) self->showProgress(stage, r);
    };
  };
  ConfigXMLController::getInstance().setComplete(display(kDownloadText), display(kTableText));
  AssetsController::getInstance().setUiComplete(display(kQueueText));
  GameConfigController::setAssetStage([](const nlohmann::json& config, std::function<void()> done) {
    AssetsController::getInstance().runStage(config, std::move(done));
  });
}

void LoadingPopuoView::build() {
  const GameConfig& config = GameConfig::getInstance();
  const auto atlas = readAtlas();
  loadingUi_ = engine::Sprite::create();
  loadingUi_->setName("loadingUi");
  addChild(loadingUi_);

  if (auto bg = atlas->getTexture("loadBg")) {
    loadBg_ = engine::Image::create(bg);
    loadBg_->setName("loadBg");
    loadBg_->setScale(static_cast<float>(config.coverFactor()));
    loadBg_->setPosition(static_cast<float>(config.coverX()), static_cast<float>(config.coverY()));
    loadingUi_->addChild(loadBg_);
  }

  contentUi_ = engine::Sprite::create();
  contentUi_->setName("contentUi");
  loadingUi_->addChild(contentUi_);
  float frameW = kFrameW, frameH = kFrameH;
  if (auto frame = atlas->getTexture("contentUi")) {
    auto image = engine::Image::create(frame);
    image->setName("contentFrame");
    contentUi_->addChild(image);
    frameW = frame->width();
    frameH = frame->height();
  }
  // The window is a clipped sprite that slides over the fill; the fill keeps its place in the
  // frame, so only the part under the window shows.
  maskUi_ = engine::Sprite::create();
  maskUi_->setName("maskUi");
  if (auto fill = atlas->getTexture("loadFill")) {
    fill_ = engine::Image::create(fill);
    fill_->setName("loadFill");
    fillW_ = fill->width();
    fillH_ = fill->height();
    maskUi_->addChild(fill_);
  } else {
    fillW_ = frameW;
    fillH_ = frameH;
  }
  // The fill is centred in the frame: a frame 560 wide with a fill 500 wide gives fillX_ = 30.
  fillX_ = (frameW - fillW_) / 2;
  maskUi_->setPosition(fillX_, (frameH - fillH_) / 2);
  // The clip is in the window's own coordinates, so it travels with the window.
  maskUi_->setClipRect(engine::Rectangle{0, 0, fillW_, fillH_});
  contentUi_->addChild(maskUi_);
  // One fill width to the left of the fill, where the window's right edge just meets the fill's
  // left edge and nothing shows. With the numbers above that is 30 - 500 = -470.
  maskStart_ = fillX_ - fillW_;

  text_ = engine::TextField::create(frameW, frameH, "", ResourceModule::nameFont, 26, 0xFFFFFF);
  text_->setName("loadingText");
  text_->setBold(true);
  text_->setHAlign(engine::HAlign::Center);
  text_->setY(2);
  text_->setTouchable(false);
  contentUi_->addChild(text_);

  const float scale = static_cast<float>(config.widthFactor());
  contentUi_->setScale(scale);
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  // Centred across the screen with the scaled frame 30 above the bottom edge. At scale 1 on a 640
  // by 960 screen, a 560 by 60 frame stands at x 40, y 870.
  contentUi_->setPosition(fw / 2 - frameW * scale / 2, fh - frameH * scale - 30);
  maskUi_->setX(maskStart_);
  if (fill_) fill_->setX(fillX_ - maskUi_->x());
}

void LoadingPopuoView::showProgress(const std::string& stageText, double r) {
  // NaN has to be stopped here as well: std::min would let it through, and converting it to an int
  // below is undefined.
  if (r < 0 || std::isnan(r)) return;
  r = std::min(r, 1.0);
  maskUi_->setX(maskStart_ + fillW_ * static_cast<float>(r));
  // The fill is a child of the window, so the window's x is subtracted to hold the fill still in
  // the frame. With start -470 and width 500, r = 0.5 puts the window at -220 and the fill at 250
  // inside it, which leaves the left 250 of the fill visible.
  if (fill_) fill_->setX(fillX_ - maskUi_->x());
  // The percent is cut, not rounded: 0.999 shows 99%, and 100% needs a ratio of at least 1.
  text_->setText(stageText + std::to_string(static_cast<int>(r * 100)) + "%");
}

}  // namespace dorvane
