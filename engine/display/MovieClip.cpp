#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps > 0 ? fps : 1),
      frameTime_(1.0 / fps_) {
  // A null frame turns the flag off, and the short circuit then keeps a null first frame from
  // being dereferenced.
  for (const auto& t : frames_) framesOfOneShape_ = framesOfOneShape_ && t && t->sameShape(*frames_.front());
}

void MovieClip::addFrame(std::shared_ptr<Texture> t) {
  framesOfOneShape_ = framesOfOneShape_ && t && (frames_.empty() || t->sameShape(*frames_.front()));
  frames_.push_back(std::move(t));
  if (showsKeptTexture()) keptTextureMoved(frames_[static_cast<std::size_t>(current_)]);  // the list may have moved
}

void MovieClip::setCurrentFrame(int f) {
  if (frames_.empty()) return;
  current_ = std::clamp(f, 0, numFrames() - 1);
  time_ = current_ / static_cast<double>(fps_);
  // Lets a clip that had finished run and complete again.
  reachedEnd_ = false;
  showFrame();
}

void MovieClip::stop() {
  playing_ = false;
  setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds) {
  if (!playing_ || frames_.empty() || seconds <= 0) return;
  if (!loop_ && reachedEnd_) return;
  const double frameTime = frameTime_;
  const double total = frameTime * numFrames();
  time_ += seconds;
  bool completed = false;
  if (time_ >= total) {
    if (loop_) {
      // Within two turns the difference is exact, as fmod is, and much cheaper.
      time_ = time_ < 2 * total ? time_ - total : std::fmod(time_, total);
      completed = true;
    } else {
      time_ = total;
      completed = true;
    }
  }
  // Times the rate rather than over the frame time: a division per clip and frame costs more than
  // the rest of the step, and the two agree but for the last bit, well inside the margin.
  int frame = std::min(static_cast<int>(time_ * static_cast<double>(fps_) + 1e-9), numFrames() - 1);
  if (!loop_ && completed) {
    frame = numFrames() - 1;
    reachedEnd_ = true;
  }
  if (frame != current_) {
    current_ = frame;
    showFrame();
  }
  if (completed && numListeners() > 0) dispatchEventWith(Event::COMPLETE);  // most clips have no listener
}

}  // namespace engine
