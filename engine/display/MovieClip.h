#pragma once
// An image that steps through frames at a rate. It advances when its owner (a juggler) calls
// advanceTime; it reports the frame it shows, counted from 0, and sends "complete" when it reaches
// the end (once for a clip that does not loop, at each turn for one that does).

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/IAnimatable.h"
#include "engine/display/Image.h"

namespace engine {

class MovieClip : public Image, public IAnimatable {
 public:
  MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps = 12);
  static std::shared_ptr<MovieClip> create(std::vector<std::shared_ptr<Texture>> frames, float fps = 12) {
    return std::make_shared<MovieClip>(std::move(frames), fps);
  }

  int numFrames() const { return static_cast<int>(frames_.size()); }
  int currentFrame() const { return current_; }
  void setCurrentFrame(int f);
  float fps() const { return fps_; }
  void setFps(float fps) {
    fps_ = fps > 0 ? fps : 1;
    frameTime_ = 1.0 / fps_;
  }
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }
  bool isPlaying() const { return playing_; }
  // A clip that does not loop is complete on its last frame.
  bool isComplete() const { return !loop_ && current_ == numFrames() - 1 && reachedEnd_; }
  double totalTime() const { return numFrames() / static_cast<double>(fps_); }

  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  // Stops and goes back to the first frame.
  void stop();
  void addFrame(std::shared_ptr<Texture> t);

  void advanceTime(double seconds) override;
  // A playing clip shows another frame most frames.
  const Image* frameSlot() const override { return playing_ ? this : nullptr; }

 private:
  void showFrame() {
    // From one frame to another of one shape only the texture coordinates change.
    showKeptTexture(frames_[static_cast<std::size_t>(current_)], framesOfOneShape_ && showsKeptTexture());
  }
  std::vector<std::shared_ptr<Texture>> frames_;
  float fps_;
  double frameTime_;
  // Every frame is drawn as the same quad of one root (the usual strip of an atlas).
  bool framesOfOneShape_ = true;
  bool loop_ = true;
  bool playing_ = true;
  bool reachedEnd_ = false;
  int current_ = 0;
  double time_ = 0;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace engine
