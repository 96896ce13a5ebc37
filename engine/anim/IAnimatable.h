#pragma once
// Anything a juggler can step: clips, tweens, delayed calls, timelines, other jugglers.

namespace engine {

class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  // Moves the object on by the given seconds of the frame clock.
  virtual void advanceTime(double seconds) = 0;
  // True once the object has nothing left to do; its juggler then lets go of it. (Not a clip's
  // "complete": a clip that has shown its last frame stays on its juggler and may play again.)
  virtual bool isFinished() const { return false; }
};

}  // namespace engine
