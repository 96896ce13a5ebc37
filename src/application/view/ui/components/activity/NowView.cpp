/*
 * Draws a track of point images from a list of state strings and keeps a tappable glow on the
 * point that comes next. The constructor prepares the glow and its touch handler; changeNiu can
 * then be called again and again, building images on first need and swapping textures after that.
 * A finished touch on the glow runs through tapGlow to nowFun, the owner's callback, with dayIndex
 * telling it which point is meant.
 */
#include "application/view/ui/components/activity/NowView.h"

#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "nowActivity";
constexpr float kGlowFps = 8;

}  // namespace

NowView::NowView() {
  setName("NowView");
  if (BasisAssetsManager* assets = UIMediator::getInstance().assets())
    glow_ = assets->getFrameClip(kGroup, "guang_panel", kGlowFps);
  if (glow_) {
    // The juggler advances the clip's frames, so dispose has to take the clip out again. With no
    // assets or no clip, glow_ stays null and the track is drawn without it.
    engine::Juggler::getInstance().add(std::static_pointer_cast<engine::MovieClip>(glow_));
    glow_->setName("guang_panel");
    glow_->setVisible(false);
    touch_ = glow_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
      auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
      if (touches && touches->getTouch(glow_.get(), engine::TouchPhase::Ended)) tapGlow();
    });
  }
}

void NowView::changeNiu(const std::vector<std::string>& states) {
  if (states.empty()) return;
  auto& ui = UIMediator::getInstance();
  // The track has five places; further states have nowhere to go.
  const std::size_t n = std::min(states.size(), kPoints.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string name = states[i] == "1" ? "hong_Image" : "lan_Image";
    auto texture = ui.getTexture(name, kGroup);
    // points_ and pictures_ grow together, so an index found in one is valid in the other.
    if (i < points_.size()) {
      if (texture) points_[i]->setTexture(texture);
      pictures_[i] = name;
      continue;
    }
    auto point = engine::Image::create(texture);
    point->setName("point" + std::to_string(i + 1));
    point->setPosition(kPoints[i].x, kPoints[i].y);
    point->setTouchable(false);
    addChild(point);
    points_.push_back(point);
    pictures_.push_back(name);
  }
  if (connectors_.empty()) {
    for (std::size_t i = 0; i + 1 < n && i < kConnectors.size(); ++i) {
      auto texture = ui.getTexture("jingluo" + std::to_string(i) + "_Image", kGroup);
      auto line = engine::Image::create(texture);
      line->setPosition(kConnectors[i].x, kConnectors[i].y);
      line->setTouchable(false);
      // Under the points.
      addChildAt(line, 0);
      connectors_.push_back(line);
    }
  }
  // Takes the first "0", or the last drawn point if there is none: 1,1,0,0,0 gives next = 2 and
  // dayIndex = 3.
  std::size_t next = n - 1;
  for (std::size_t i = 0; i < n; ++i)
    if (states[i] == "0") {
      next = i;
      break;
    }
  dayIndex = static_cast<int>(next) + 1;
  if (!glow_) return;
  // The last drawn state alone ends the glow. glowHidden_ is never reset, so a later call with a
  // "0" in that place does not bring it back.
  if (states[n - 1] != "0") {
    glowHidden_ = true;
    glow_->setVisible(false);
    return;
  }
  if (glowHidden_) return;
  if (!glow_->parent()) addChild(glow_);
  const auto& p = points_[next];
  // Centres the glow on the point: a point 40 wide at x 362 and a glow 100 wide give 362 + (40 -
  // 100) / 2 = 332.
  glow_->setPosition(p->x() + (p->width() - glow_->width()) / 2, p->y() + (p->height() - glow_->height()) / 2);
  glow_->setVisible(true);
}

std::string NowView::pointPicture(std::size_t i) const { return i < pictures_.size() ? pictures_[i] : ""; }

void NowView::tapGlow() {
  if (nowFun) nowFun();
}

void NowView::dispose() {
  // The touch handler captures this, so it is cut before anything is torn down.
  touch_.disconnect();
  if (auto clip = std::dynamic_pointer_cast<engine::MovieClip>(glow_)) {
    clip->stop();
    engine::Juggler::getInstance().remove(clip);
  }
  nowFun = nullptr;
  removeChildren(0, -1, true);
  glow_.reset();
  points_.clear();
  connectors_.clear();
  engine::Sprite::dispose();
}

}  // namespace dorvane
