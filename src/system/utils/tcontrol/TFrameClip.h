#pragma once
// A looping frame animation of the layout: one frame per image child of its element, played on
// the display list's animation clock from its build until it is stopped or disposed.

#include <memory>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TFrameClip : public engine::Sprite, public IControl {
 public:
  ~TFrameClip() override;

  void setControlInfo(pugi::xml_node xml) override;

  // These do nothing when the control has no clip.
  void stop();
  // Plays on from frame index 1, the second frame, with the loop setting isLoop.
  void play();
  void playFrom(int frame);
  void stopAt(int frame);
  // Stops the clip, takes it off the animation clock and disposes the children.
  void dispose() override;

  bool isLoop = true;
  float ox = 0, oy = 0, wwidth = 0, hheight = 0;
  int frameRate() const { return frameRate_; }
  const engine::MovieClipPtr& clip() const { return clip_; }
  std::size_t numFrames() const { return frames_.size(); }

 private:
  void leaveClock();

  std::vector<std::shared_ptr<engine::Texture>> frames_;
  int frameRate_ = 0;
  engine::MovieClipPtr clip_;
  LayoutPlacement placement_;
};

using TFrameClipPtr = std::shared_ptr<TFrameClip>;

}  // namespace dorvane
