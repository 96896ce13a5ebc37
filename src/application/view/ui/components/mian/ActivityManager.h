#pragma once
// The main hall's announcement banner: a frame with a clipped strip in which the server's
// announcements scroll right to left, one at a time, in the order they arrived, at one point per
// display frame. One banner lives for the whole process; the hall shows it while it is open, and
// messages keep scrolling while the hall is closed. An idle banner does no per-frame work.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ActivityManager : public engine::Sprite {
  struct Key {};

 public:
  // Texts beyond this are not kept: the oldest waiting one makes room.
  static constexpr std::size_t kMaxQueued = 100;
  // The frame picture, shipped with the client outside any texture group.
  static constexpr const char* kFramePath = "res/ui/activityFrame.png";
  // What the frame measures when its picture cannot be read.
  static constexpr float kDefaultFrameWidth = 700;
  static constexpr float kDefaultFrameHeight = 44;
  // The strip leaves this much of the frame free at each end.
  static constexpr float kStripInset = 43;
  static constexpr int kFontSize = 25;

  explicit ActivityManager(Key);
  static ActivityManager& getInstance();
  static std::shared_ptr<ActivityManager> shared();

  // Queues an HTML text; the first in the queue is the one scrolling. It starts at once when the
  // queue was empty.
  void htmlText(const std::string& text);
  // Ends the scrolling message now: its label goes and the next text, if any, starts.
  void delText();

  // The frame height, by which the hall places the upper menu.
  float lenH() const { return frameH_; }
  float frameWidth() const { return frameW_; }
  const std::deque<std::string>& queue() const { return queue_; }
  // The label of the scrolling message; null while nothing scrolls.
  const std::shared_ptr<engine::TextField>& label() const { return label_; }
  const engine::SpritePtr& textLayer() const { return textLayer_; }
  // The blanks put in front of every message.
  const std::string& leadIn() const { return leadIn_; }
  // Whether the per-frame step is registered.
  bool scrolling() const;

  // The banner lives for the process: a parent disposing its children only lets go of it.
  void dispose() override;

 private:
  void buildFrame();
  void placeStrip();
  void startMessage();
  void step();
  void dropLabel();

  std::deque<std::string> queue_;
  engine::DisplayObjectPtr frame_;
  bool framePicture_ = false;
  float frameW_ = kDefaultFrameWidth;
  float frameH_ = kDefaultFrameHeight;
  engine::SpritePtr textLayer_;
  std::shared_ptr<engine::TextField> label_;
  std::string leadIn_;
  engine::Connection added_;
};

}  // namespace dorvane
