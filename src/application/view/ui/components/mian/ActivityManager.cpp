/*
 * Scrolls queued texts through a clipped strip, one label at a time. The front of queue_ is the
 * text on display and stays queued until it ends. htmlText starts a message only when the queue
 * was empty; after that either step, called once per frame, or delText ends it, drops its label,
 * pops it and starts the next. startMessage registers the per-frame callback and both ways of
 * ending remove it, so an empty queue leaves nothing running.
 */
#include "application/view/ui/components/mian/ActivityManager.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Texture.h"
#include "engine/event/Event.h"
#include "engine/io/FileSystem.h"
#include "system/manager/FrameCallbackList.h"

namespace dorvane {

ActivityManager::ActivityManager(Key) {
  setName("ActivityManager");
  textLayer_ = engine::Sprite::create();
  textLayer_->setTouchable(false);
  buildFrame();
  // A banner made before the application directory was readable tries its picture again when
  // the hall shows it.
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
    if (!framePicture_) buildFrame();
  });
}

std::shared_ptr<ActivityManager> ActivityManager::shared() {
  static const std::shared_ptr<ActivityManager> instance = std::make_shared<ActivityManager>(Key{});
  return instance;
}

ActivityManager& ActivityManager::getInstance() { return *shared(); }

void ActivityManager::buildFrame() {
  std::shared_ptr<engine::Texture> picture;
  if (auto bytes = engine::FileSystem::getInstance().readApp(kFramePath)) picture = engine::Texture::fromBytes(*bytes);
  // On a retry the old frame goes first, and the new one enters at index 0, behind the text strip.
  if (frame_) removeChild(frame_.get());
  if (picture) {
    frame_ = std::make_shared<engine::Image>(picture);
    framePicture_ = true;
    frameW_ = frame_->width();
    frameH_ = frame_->height();
  } else {
    // Without its picture the banner keeps its designed size, so the hall's layout holds.
    std::fprintf(stderr, "[banner] frame picture %s could not be read\n", kFramePath);
    auto blank = std::make_shared<engine::Quad>(kDefaultFrameWidth, kDefaultFrameHeight, 0x000000);
    blank->setAlpha(0);
    frame_ = blank;
  }
  frame_->setTouchable(false);
  addChildAt(frame_, 0);
  placeStrip();
}

void ActivityManager::placeStrip() {
  // With a stage 960 wide and a frame of 700, x is 480 - 350 = 130 and the clip below is 700 - 86
  // = 614 wide.
  setX(static_cast<float>(GameConfig::getInstance().stageWidth) / 2 - frameW_ / 2);
  textLayer_->setClipRect(engine::Rectangle{kStripInset, 0, frameW_ - 2 * kStripInset, frameH_});
  if (!textLayer_->parent()) addChild(textLayer_);
  leadIn_.clear();
  // A frame 700 wide gives 28 repeats of four blanks, 112 in all. They push the words to the
  // right, because the label itself starts at x 0.
  const int repeats = static_cast<int>(frameW_ / kFontSize);
  for (int i = 0; i < repeats; ++i) leadIn_ += "    ";
}

void ActivityManager::dispose() { removeFromParent(false); }

bool ActivityManager::scrolling() const { return FrameCallbackList::getInstance().contains(this); }

void ActivityManager::htmlText(const std::string& text) {
  if (queue_.size() >= kMaxQueued) {
    // The scrolling message stays; the oldest of the waiting ones goes.
    if (queue_.size() > 1) queue_.erase(queue_.begin() + 1);
    else queue_.pop_front();
  }
  queue_.push_back(text);
  // A size of 1 means nothing was scrolling; otherwise the text waits until those before it have
  // ended.
  if (queue_.size() == 1) startMessage();
}

void ActivityManager::delText() {
  if (queue_.empty() && !label_) return;
  // Removed before startMessage, which registers the callback again; removing it afterwards would
  // stop the new message.
  FrameCallbackList::getInstance().remove(this);
  dropLabel();
  if (!queue_.empty()) queue_.pop_front();
  if (!queue_.empty()) startMessage();
}

void ActivityManager::startMessage() {
  if (queue_.empty()) return;
  if (!label_) {
    label_ = std::make_shared<engine::TextField>(1, frameH_, "", "nameFont", kFontSize, 0xFFFFFF, true);
    label_->setHtml(true);
    label_->setAutoSize(engine::AutoSize::Horizontal);
    label_->setHAlign(engine::HAlign::Left);
    label_->setTouchable(false);
    label_->setPosition(0, 4);
    textLayer_->addChild(label_);
  }
  label_->setX(0);
  label_->setText(leadIn_ + queue_.front());
  // The label measures its text as it is set, so the step can start at once.
  FrameCallbackList::getInstance().add(this, [this] { step(); });
}

void ActivityManager::step() {
  if (!label_) {
    FrameCallbackList::getInstance().remove(this);
    return;
  }
  // A label 500 wide moves 500 times, from 0 to -500, and the next call ends the message.
  if (label_->x() > -label_->width()) {
    label_->setX(label_->x() - 1);
    return;
  }
  // The whole message has passed the left edge.
  FrameCallbackList::getInstance().remove(this);
  dropLabel();
  if (!queue_.empty()) queue_.pop_front();
  if (!queue_.empty()) startMessage();
}

void ActivityManager::dropLabel() {
  if (!label_) return;
  label_->removeFromParent(true);
  label_.reset();
}

}  // namespace dorvane
