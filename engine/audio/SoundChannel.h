#pragma once
// One play of a Sound. The output keeps the channel alive until it ends, so a caller may drop its
// handle and still hear the sound out; completeSignal fires once when the play ends by itself
// (not after stop()), on the frame poll after the mixer finished it.

#include <memory>

#include "engine/signal/Signal.h"

struct Mix_Chunk;

namespace engine {

class SoundChannel {
  struct Token {
    explicit Token() = default;
  };

 public:
  SoundChannel(Token, std::shared_ptr<Mix_Chunk> source, std::shared_ptr<Mix_Chunk> part, double volume);
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Ends the play at once; no completion is reported. Stopping an ended channel does nothing.
  void stop();
  // Takes effect at once on a playing channel; 0 silences it, 1 is full volume.
  void setVolume(double volume);
  double volume() const { return volume_; }
  // Whether the mixer still plays it (as of the last frame poll for a play that ended by itself).
  bool playing() const { return slot_ >= 0; }
  bool ended() const { return ended_; }

  Signal<> completeSignal;

 private:
  friend class Audio;

  std::shared_ptr<Mix_Chunk> source_;  // keeps the samples alive while they play
  std::shared_ptr<Mix_Chunk> part_;    // a view into source_ when the play starts past 0 s
  double volume_;
  int slot_ = -1;
  bool ended_ = false;
};

}  // namespace engine
