#pragma once
// The sound output: opened on first use, shared by every Sound and the music stream. Where no
// output can be opened (no device, a broken driver) it stays closed and every sound call becomes
// a silent no-op, so a machine without sound runs the game unchanged.
//
// Channels that end are found on the frame poll (Time::pollSignal), never from the mixer's own
// thread, so completion listeners run on the main thread between frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Music.h"
#include "engine/signal/Connection.h"

struct Mix_Chunk;

namespace engine {

class SoundChannel;

class Audio {
 public:
  static Audio& getInstance();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the output if it is not open yet. A failed open is remembered and not retried until
  // close(), so a machine without sound does not pay for a new attempt on every click.
  bool open();
  bool isOpen() const { return open_; }
  // Why the last open failed; empty while open or never tried.
  const std::string& error() const { return error_; }
  // Stops every channel and the music (no completion is reported) and closes the output. Call it
  // before SDL_Quit; a later open() starts afresh.
  void close();

  // Reports the channels and the music that ended since the last call. Connected to the frame
  // poll from the first sound on; tests may call it directly.
  void update();

  // Output format, valid while open.
  int frequency() const { return frequency_; }
  int outputChannels() const { return outputChannels_; }
  int bytesPerFrame() const { return bytesPerFrame_; }

  // Channels playing now.
  std::size_t activeChannels() const;

  Music& music() { return music_; }

 private:
  friend class Sound;
  friend class SoundChannel;

  Audio();

  // Starts `chunk` on a free mixer channel and hands back its channel; a channel that cannot
  // start comes back already ended and reports its completion on the next update().
  std::shared_ptr<SoundChannel> start(std::shared_ptr<Mix_Chunk> source, std::shared_ptr<Mix_Chunk> part, int loops,
                                      double volume);
  std::shared_ptr<SoundChannel> endedChannel(double volume);
  // Moves channels the mixer has finished from their slots to the list reported by update().
  void reap();
  void stopChannel(SoundChannel& channel);
  void setChannelVolume(const SoundChannel& channel, double volume);
  // SDL_Quit closes the audio subsystem under us; treat that as a close so nothing waits on a
  // mixer that no longer runs.
  void checkStillOpen();
  void ensurePolling();
  void shutDown(bool reportEnded);

  bool open_ = false;
  bool failed_ = false;
  std::string error_;
  int frequency_ = 0;
  int outputChannels_ = 0;
  int bytesPerFrame_ = 0;
  std::vector<std::shared_ptr<SoundChannel>> slots_;
  std::vector<std::shared_ptr<SoundChannel>> ended_;
  Music music_;
  Connection poll_;
};

}  // namespace engine
