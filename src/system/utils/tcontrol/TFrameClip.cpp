/*
 * Collects the textures of the image children into a movie clip and registers it with the shared
 * Juggler, which advances it. The clip is built only when at least one texture was found and the
 * frame rate is above zero, so the playback methods test for it. The registration has to end with
 * the control, hence both dispose() and the destructor call leaveClock().
 */
#include "system/utils/tcontrol/TFrameClip.h"

#include <cstring>

#include "engine/anim/Juggler.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

TFrameClip::~TFrameClip() { leaveClock(); }

void TFrameClip::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  ox = LayoutAttr::number(xml, "ox");
  oy = LayoutAttr::number(xml, "oy");
  wwidth = LayoutAttr::number(xml, "width");
  hheight = LayoutAttr::number(xml, "height");
  frameRate_ = LayoutAttr::whole(xml, "frame_rate");
  frames_.clear();
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  UIMediator& ui = UIMediator::getInstance();
  for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || std::strcmp(child.attribute("type").value(), "image") != 0) continue;
    // A child lacking either attribute adds no frame, so frame numbers count the textures found,
    // not the elements.
    if (!child.attribute("img_name") || !child.attribute("file_name")) continue;
    // Each frame names its own atlas; a frame whose region is missing is skipped.
    if (auto t = ui.getTexture(LayoutAttr::text(child, "img_name"), LayoutAttr::atlasOf(child))) frames_.push_back(t);
  }
  if (frames_.empty() || frameRate_ <= 0) return;
  clip_ = engine::MovieClip::create(frames_, static_cast<float>(frameRate_));
  addChild(clip_);
  clip_->setScaleX(xml.attribute("scalex") ? LayoutAttr::number(xml, "scalex") : 1.0f);
  clip_->setScaleY(xml.attribute("scaley") ? LayoutAttr::number(xml, "scaley") : 1.0f);
  engine::Juggler::getInstance().add(clip_);
}

void TFrameClip::stop() {
  if (clip_ && clip_->isPlaying()) clip_->stop();
}

void TFrameClip::play() { playFrom(1); }

void TFrameClip::playFrom(int frame) {
  if (!clip_) return;
  clip_->setLoop(isLoop);
  clip_->setCurrentFrame(frame);
  clip_->play();
}

void TFrameClip::stopAt(int frame) {
  if (!clip_) return;
  clip_->setCurrentFrame(frame);
  clip_->pause();
}

// Runs again in the destructor after dispose(); clip_ is null by then, so the second call does
// nothing.
void TFrameClip::leaveClock() {
  if (clip_) engine::Juggler::getInstance().remove(clip_.get());
}

void TFrameClip::dispose() {
  stop();
  // Must come before clip_.reset(), because the clip is taken off the clock through that pointer.
  leaveClock();
  removeChildren(0, -1, true);
  clip_.reset();
  engine::Sprite::dispose();
}

}  // namespace dorvane
