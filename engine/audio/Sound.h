#pragma once
// A short sound decoded whole into memory (wav, ogg and mp3, as the mixer was built), cheap to
// copy and to play many times at once.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundChannel.h"

struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class Sound {
 public:
  // Opens the output if needed and decodes the bytes. A sound that cannot be decoded reports
  // ok() false and plays nothing; without a sound output every sound is silent but ok().
  static Sound fromBytes(std::string_view bytes);
  static Sound fromFile(const std::string& path);

  Sound() = default;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Whether samples are held (false for a silent or failed sound).
  bool audible() const { return chunk_ != nullptr; }
  // Seconds of one play; 0 for a silent sound.
  double length() const;

  // Plays from `startTime` seconds, `loops` times (kLoopForever: until stopped), at `volume`
  // (0..1). Never null: a sound that cannot play gives a channel that has already ended and
  // reports its completion on the next frame, so nothing waits forever on a silent sound.
  std::shared_ptr<SoundChannel> play(double startTime = 0.0, int loops = 0, double volume = 1.0) const;

 private:
  // Decodes and closes `rw`; a null stream fails with `noStream` as the reason.
  static Sound fromStream(SDL_RWops* rw, std::string noStream);

  std::shared_ptr<Mix_Chunk> chunk_;
  std::string error_;
};

}  // namespace engine
