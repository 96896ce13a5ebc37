/*
 * Plays a scene of dialogue lines over a shade. The constructor picks the scene and copies its
 * lines, open() builds the controls and shows the first line, and each tap goes through onTouch()
 * to next() and showLine(). Pictures load asynchronously and are dropped if the line has changed
 * meanwhile. The view ends through delPanel(), which reports the ending, or takeOff(), which does
 * not; closed_ lets only the first of them act.
 */
#include "application/view/ui/components/bright/GutGuideView.h"

#include <cmath>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GutProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/BottomManager.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Empty or non-numeric text gives 0.
float number(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

}  // namespace

GutGuideView::GutGuideView(int pointId, std::function<void()> closeFun)
    : pointId_(pointId), closeFun_(std::move(closeFun)) {
  setName("GutGuideView");
  auto& gut = GutProxy::getInstance();
  const std::string key = std::to_string(pointId);
  const auto mark = gut.gutData.find(key);
  // Type 1 needs a numeric mark above 0 for this point; a missing mark, another type or 0 gives
  // type 0.
  type_ = mark != gut.gutData.end() && mark->is_number() && mark->get<double>() > 0 ? 1 : 0;
  for (const auto& line : gut.getGutArr(pointId, type_))
    if (line) lines_.push_back(*line);
  if (auto user = AppModelList::getInstance().cdataModel().userObject) {
    gender_ = user->gender;
    uName_ = user->uName;
  }
}

void GutGuideView::open() {
  if (opened_ || closed_) return;
  opened_ = true;
  const auto& config = GameConfig::getInstance();
  const float fullW = static_cast<float>(config.stageFullWidth), fullH = static_cast<float>(config.stageFullHeight);
  shade_ = engine::Quad::create(fullW, fullH, 0x000000);
  shade_->setName("shade");
  shade_->setAlpha(kShade);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("dialogue_panel");
  if (panel_) {
    const double s = StaticFunctionClass::adaptive(*panel_, 2);
    auto& bar = BottomManager::getInstance();
    // The panel stands on the bottom bar if that is shown, else on the stage's lower edge. With a
    // stage height of 1000, a bar of 100 and a panel of 300 at scale 2, its top is at 900 - 600 =
    // 300.
    const float barTop = bar.visible() && bar.parent() ? fullH - bar.height() : fullH;
    addChild(panel_);
    panel_->setPosition(0, barTop - panel_->hheight * static_cast<float>(s));
    name_ = ui_.need<TText>(panel_, "name_txt");
    msg_ = ui_.need<TScrollText>(panel_, "msg_ScrollText");
    if (msg_) {
      msg_->setHtml(true);
      msg_->setFontName("nameFont");
      msg_->setLeading(kLeading);
    }
  }
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
  // An empty scene ends before the bottom bar is locked, yet still goes through the full ending,
  // so the close function runs.
  if (lines_.empty()) {
    delPanel();
    return;
  }
  BottomManager::getInstance().setTouchable(false);
  next();
}

void GutGuideView::next() {
  if (closed_) return;
  ++index_;
  if (index_ >= static_cast<int>(lines_.size())) {
    delPanel();
    return;
  }
  showLine();
}

void GutGuideView::showLine() {
  // Works on a copy, so the inherited substitutes are not written back into lines_.
  GutObject line = lines_[static_cast<std::size_t>(index_)];
  // A line without substitutes of its own uses those of the line before it.
  if (line.replace.empty()) line.replace = replace_;
  else replace_ = line.replace;
  if (name_) name_->setText(line.speaker(uName_));
  if (msg_) {
    // The player's name comes from the server: it enters the markup escaped.
    std::string html = "<p>";
    html.append(kIndent);
    html.append(line.text(gender_, TScrollText::escapeHtml(uName_)));
    html.append("</p>");
    msg_->setHtmlText(html);
  }
  // One mirror value serves both pictures of the line.
  const float mirror = number(GutObject::variant(line.mirrorMulti, gender_));
  showPicture(portrait_, GutObject::variant(line.personImg, gender_), number(GutObject::variant(line.coordX, gender_)),
              number(GutObject::variant(line.coordY, gender_)), mirror, 0);
  showPicture(face_, GutObject::variant(line.faceImageId, gender_), number(GutObject::variant(line.faceX, gender_)),
              number(GutObject::variant(line.faceY, gender_)), mirror, 1);
}

// Loads the picture and fills the slot when the texture arrives. The slot is a member of this
// view, so its raw pointer is used only after the weak reference has been locked.
void GutGuideView::showPicture(engine::ImagePtr& slot, const std::string& imageId, float x, float y, float mirror,
                               int depth) {
  if (!panel_) return;
  const long long id = std::atoll(imageId.c_str());
  auto row = GameConfig::getInstance().getImgObj(id);
  // No row: the picture stays as it was.
  if (!row) return;
  std::weak_ptr<engine::DisplayObject> weak = weak_from_this();
  engine::ImagePtr* target = &slot;
  // Remembers which line asked: if the player has tapped on before the texture arrives, index_
  // differs and the late picture is ignored.
  const int line = index_;
  AssetTextureManager::getInstance().loadTexture(
      *row, [weak, target, x, y, mirror, depth, line](const AssetTextureManager::LoadedAsset& a) {
        auto self = std::static_pointer_cast<GutGuideView>(weak.lock());
        if (!self || self->closed_ || !a.texture || !self->panel_ || line != self->index_) return;
        engine::ImagePtr& picture = *target;
        if (!picture) {
          picture = engine::Image::create(a.texture);
          picture->setName(depth == 0 ? "portrait" : "face");
          // Beneath the panel's own elements; the second picture just above the portrait.
          const int at = depth == 0 || !self->portrait_ || !self->portrait_->parent() ? 0 : 1;
          self->panel_->addChildAt(picture, at);
        } else {
          picture->setTexture(a.texture);
          // The image takes the new texture's size before pivot and scale are set from it.
          picture->readjustSize();
        }
        // The sign of mirror flips the picture sideways and its magnitude sizes it: -1.5 gives
        // scaleX -1.5 and scaleY 1.5, while 0 makes it vanish. With the pivot at the centre, x and
        // y place the middle and a flip does not shift it.
        const float scale = std::fabs(mirror);
        picture->setPivotX(static_cast<float>(a.texture->width()) / 2);
        picture->setPivotY(static_cast<float>(a.texture->height()) / 2);
        picture->setScaleX(mirror < 0 ? -scale : scale);
        picture->setScaleY(scale);
        picture->setPosition(x, y);
      });
}

std::string GutGuideView::speaker() const { return name_ ? name_->text() : std::string(); }
std::string GutGuideView::message() const { return msg_ ? msg_->text() : std::string(); }

// A tap counts only if it both began and ended on this view, so the release of a touch begun
// before the dialogue opened does not skip a line.
void GutGuideView::onTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches || closed_) return;
  if (touches->getTouch(this, engine::TouchPhase::Began)) {
    down_ = true;
    return;
  }
  const auto* ended = touches->getTouch(this, engine::TouchPhase::Ended);
  if (!ended || !down_) return;
  down_ = false;
  // A touch on a picture is the developer's, for placing it; it does not advance.
  for (const auto& picture : {portrait_, face_})
    if (picture && ended->target == picture.get()) return;
  next();
}

void GutGuideView::delPanel() {
  if (closed_) return;
  // Set before the signals and the close function below, so a call back into this view from any of
  // them returns at once.
  closed_ = true;
  // The close function drops this view, maybe inside its own touch: it lives to the next frame.
  auto keep = weak_from_this().lock();
  if (keep) engine::TweenEngine::getInstance().delayedCall(0, [keep] {});
  auto& bottom = BottomManager::getInstance();
  bottom.setTouchable(true);
  // The scene manager answers by showing the bottom bar and giving the heads-up panel its touch
  // back.
  GameSignals::brightBottomViewSignal.dispatch(true, pointId_);
  auto& tolls = TollgateProxy::getInstance();
  if (tolls.getTollgate(pointId_) == 0) {
    // The flag is raised before the popup is requested, so whatever the request triggers already
    // finds it set.
    tolls.isGut = true;
    GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", pointId_));
  }
  touch_.disconnect();
  removeChildren(0, -1, true);
  portrait_.reset();
  face_.reset();
  // The function is moved out of the member before the call, which releases what it captured once
  // it has run.
  if (auto done = std::exchange(closeFun_, nullptr)) done();
}

void GutGuideView::takeOff() {
  if (closed_) return;
  closed_ = true;
  touch_.disconnect();
  closeFun_ = nullptr;
  // A view that was not opened has not locked the bar, so it leaves the bar's state alone.
  if (opened_) BottomManager::getInstance().setTouchable(true);
}

}  // namespace dorvane
