/*
 * Puts one stage on the map with its name, stars and picture, and turns a tap into the step that
 * fits its state. The constructor builds and places the controls from the stage record; create()
 * then starts the picture load, whose result showPicture fits in when it arrives. open_ and stars_
 * are read once during the build and decide the greying, the marker and what tap() does. onTouch
 * passes on a touch that began and ended on the node, unless the scroller claimed it.
 */
#include "application/view/ui/components/bright/TolltageView.h"

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/TollgateProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/bright/WantedPointHook.h"
#include "application/view/ui/components/bright/TBiaoJi.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "engine/ui/TouchClaim.h"
#ifdef DORVANE_DEBUG_CONSOLE
#include "application/view/ui/components/bright/GutControl.h"
#endif

namespace dorvane {

namespace {

constexpr float kPictureGap = 5;
constexpr float kStarGap = 3;

}  // namespace

TolltageView::TolltageView(TollgatePtr toll, float mapHeight) : toll_(std::move(toll)), mapHeight_(mapHeight) {
  setName(toll_ ? std::string("tolltage_").append(std::to_string(toll_->pointId)) : std::string("tolltage"));
  build();
}

void TolltageView::build() {
  if (!toll_) return;
  panel_ = ui_.needPart<TPanel>("tolltage_panel");
  if (!panel_) return;
  addChild(panel_);
  stars_panel_ = ui_.need<TPanel>(panel_, "level_panel");
  name_ = ui_.need<TText>(panel_, "name_txt");
  frame_ = panel_->sonDisplay("backg.png");
  if (!frame_) ui_.reportMissing("backg.png");
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
  // A drag across the node scrolls the map and does not open the stage.
  claim_ = addEventListener(engine::TouchClaim::EVENT, [this](engine::Event&) { down_ = false; });

  setX(static_cast<float>(toll_->pointIconX));
  // Ties the node to the map's bottom edge: on a map 100 units taller it stands 100 lower and so
  // keeps its distance from the bottom.
  setY(static_cast<float>(toll_->pointIconY) + mapHeight_ - kBaseLine);
  if (name_) name_->setText(toll_->pointName);

  auto& tolls = TollgateProxy::getInstance();
  stars_ = tolls.getTollgate(toll_->pointId);
  open_ = tolls.isOpen(toll_->pointOpen);
  showStars();
  if (open_) {
    // There is one shared marker, so when several open, unwon stages qualify, the node built last
    // keeps it.
    if (stars_ == 0 && toll_->pointType != kNoMarker) takeMarker();
    // showStars has filled the panel by now; with 2 stars won, the children from index 2 on turn
    // grey.
    if (stars_panel_)
      for (int i = stars_; i < stars_panel_->numChildren(); ++i)
        GrayScaleFilter::getInstance().setfiltersFun(*stars_panel_->getChildAt(i));
  } else {
    GrayScaleFilter::getInstance().setfiltersFun(*this);
  }
  if (stars_panel_ && toll_->pointType == kWantedPoint) stars_panel_->setVisible(false);
}

// The picture load needs shared_from_this, which throws while the constructor runs because no
// shared_ptr owns the node yet.
std::shared_ptr<TolltageView> TolltageView::create(TollgatePtr toll, float mapHeight) {
  auto node = std::make_shared<TolltageView>(std::move(toll), mapHeight);
  node->loadPicture();
  return node;
}

void TolltageView::loadPicture() {
  if (!toll_ || !panel_) return;
  auto row = GameConfig::getInstance().getImgObj(toll_->pointIcon);
  if (!row) return;
  std::weak_ptr<TolltageView> weak = std::static_pointer_cast<TolltageView>(shared_from_this());
  AssetTextureManager::getInstance().loadTexture(*row, [weak](const AssetTextureManager::LoadedAsset& a) {
    if (auto self = weak.lock()) self->showPicture(a.texture);
  });
}

void TolltageView::showStars() {
  if (!stars_panel_) return;
  StaticFunctionClass::addStarLevel(*stars_panel_, stars_panel_->wwidth, 3, kStarGap, "baixing_Image", "center",
                                    "Bright_map");
}

void TolltageView::takeMarker() {
  auto marker = TBiaoJi::shared();
  // The marker may still bob over another node, so it is stopped, detached and emptied first.
  marker->delpanel();
  marker->removeFromParent();
  marker->removeChildren(0, -1, true);
  if (auto texture = GameConfig::getInstance().assetManager().getxTexture("biaoji_Image", "Bright_map")) {
    const float w = panel_ ? panel_->wwidth : 0;
    // Centred with its bottom on the node's top edge: a picture 40 wide and 50 high over a panel
    // 120 wide gets x 40, y -50. This must precede play(), which bobs from the current y.
    marker->setPosition((w - static_cast<float>(texture->width())) / 2, -static_cast<float>(texture->height()));
  }
  addChild(marker);
  marker->play();
}

bool TolltageView::holdsMarker() const { return TBiaoJi::shared()->parent() == this; }

void TolltageView::showPicture(const std::shared_ptr<engine::Texture>& texture) {
  if (disposed_ || !texture || !panel_) return;
  if (picture_) picture_->removeFromParent(true);
  picture_ = engine::Image::create(texture);
  picture_->setName("point_icon");
  const float starsH = stars_panel_ ? stars_panel_->hheight : 0;
  picture_->setPosition((panel_->wwidth - picture_->width()) / 2, starsH + kPictureGap);
  panel_->addChildAt(picture_, 0);
  // With a star panel 30 high and a picture 100 high, y is 35 and bottom is 130; a name 20 high
  // then goes to 110, inside the picture.
  const float bottom = picture_->y() + picture_->height() - kPictureGap;
  if (name_) name_->setY(bottom - name_->height());
  if (frame_) frame_->setY(bottom - frame_->height());
}

void TolltageView::onTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches) return;
  if (touches->getTouch(this, engine::TouchPhase::Began)) {
    down_ = true;
    return;
  }
  const auto* ended = touches->getTouch(this, engine::TouchPhase::Ended);
  if (!ended || !down_) return;
  down_ = false;
  const auto local = ended->getLocation(*this);
  // Point and bounds are both in the node's own coordinates. A finger that slid off before lifting
  // does nothing.
  if (getBounds(this).contains(local.x, local.y)) tap();
}

void TolltageView::tap() {
  if (disposed_ || !toll_) return;
  auto& tolls = TollgateProxy::getInstance();
  if (!open_) {
    StaticFunctionClass::promptMsg(tolls.getTollOpen(toll_->pointName, toll_->pointOpen), 1, "ok");
    return;
  }
  // Stored before the signals go out, so their handlers can read the tapped stage from the proxy.
  tolls.toll = toll_;
  const int pointId = toll_->pointId;
  if (toll_->pointType == kWantedPoint) {
    onWantedPointTap(pointId, pointId);
  } else if (stars_ > 0) {
    GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", pointId));
  } else {
    bool placing = false;
#ifdef DORVANE_DEBUG_CONSOLE
    placing = GutControl::getInstance().isTrue;
#endif
    if (!placing) GameSignals::brightBottomViewSignal.dispatch(false, pointId);
  }
  auto& tutorial = TutorialEventManager::getInstance();
  tutorial.WaitEventActionCallback("tutorial2", 2);
  tutorial.WaitEventActionCallback("tutorial5", 2);
}

void TolltageView::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // The marker is shared, so it is taken off before the sprite is disposed, and only if no other
  // node has claimed it since.
  if (holdsMarker()) {
    TBiaoJi::getInstance().delpanel();
    TBiaoJi::shared()->removeFromParent();
  }
  GrayScaleFilter::getInstance().delfiltersFun(*this);
  touch_.disconnect();
  claim_.disconnect();
  if (panel_) panel_->dispose();
  engine::Sprite::dispose();
}

}  // namespace dorvane
