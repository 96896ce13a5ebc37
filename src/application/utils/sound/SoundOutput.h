#pragma once
// Where WispSound's music and effects go: the engine's mixer in the running client, a recorder in
// tests. Paths are package paths ("res/sound/bg_music.mp3"), resolved by the output.

#include <functional>
#include <memory>
#include <string>

namespace dorvane {

class SoundOutput {
 public:
  // One play of an effect.
  class Channel {
   public:
    virtual ~Channel() = default;
    virtual void setVolume(double volume) = 0;
  };

  virtual ~SoundOutput() = default;

  // Loads the track at `path` as a stream and plays it from the start, replacing the track held.
  // False, with the reason in `error`, when the track cannot be set up.
  virtual bool startMusic(const std::string& path, int loops, double volume, std::string& error) = 0;
  // Plays the held track again from its start.
  virtual void restartMusic(int loops, double volume) = 0;
  // Stops the track and keeps it for a restart.
  virtual void stopMusic() = 0;
  // Stops the track and lets it go.
  virtual void releaseMusic() = 0;

  // Plays the effect at `path` once at `volume`; onEnd runs when that play ends by itself. Null,
  // with the reason in `error`, when the effect cannot be set up.
  virtual std::shared_ptr<Channel> playEffect(const std::string& path, double volume, std::function<void()> onEnd,
                                              std::string& error) = 0;
  // Loads the effect at `path` ahead of its first play, where the output keeps effects; a file
  // that cannot be loaded is left for the play to report.
  virtual void prepareEffect(const std::string& path) { (void)path; }
};

}  // namespace dorvane
