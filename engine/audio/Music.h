#pragma once
// The one music stream. It is decoded while it plays (not held whole in memory like a Sound), so
// only one can play at a time; starting another replaces it.

#include <memory>
#include <string>

#include "engine/audio/AudioTypes.h"
#include "engine/signal/Signal.h"

struct _Mix_Music;

namespace engine {

class Music {
 public:
  // The stream of the process-wide Audio.
  static Music& getInstance();
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // Loads the stream and plays it from the start, replacing the stream held before. False when
  // the bytes or the file cannot be read as music (error() says why). Without a sound output
  // nothing plays and the call reports success.
  bool playBytes(std::string bytes, int loops = kLoopForever, double volume = 1.0);
  bool playFile(const std::string& path, int loops = kLoopForever, double volume = 1.0);
  // Plays the held stream again from its start; false when none is held.
  bool restart(int loops = kLoopForever, double volume = 1.0);
  // Stops playing and keeps the stream for restart(); no completion is reported.
  void stop();
  // Stops and drops the stream.
  void release();

  void setVolume(double volume);
  double volume() const { return volume_; }
  bool playing() const { return playing_; }
  bool hasStream() const { return stream_ != nullptr; }
  const std::string& error() const { return error_; }

  // A finite play came to its end by itself.
  Signal<> completeSignal;

 private:
  friend class Audio;
  struct StreamDeleter {
    void operator()(_Mix_Music* m) const;
  };

  Music() = default;
  bool startLoaded(int loops, double volume);
  // Called by Audio::update(): reports a finished play.
  void update();
  // Called when the output closes: forget the stream without touching the mixer further.
  void shutDown();

  // The stream reads from these bytes while it plays; it is declared after them so it goes first.
  std::string bytes_;
  std::unique_ptr<_Mix_Music, StreamDeleter> stream_;
  std::string error_;
  double volume_ = 1.0;
  bool playing_ = false;
};

}  // namespace engine
