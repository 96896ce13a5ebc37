/*
 * Plays the one music stream through SDL_mixer. playBytes() and playFile() drop the old stream,
 * load a new one and hand it to startLoaded(), which restart() also uses on the held stream. The
 * playing_ flag ties these to update(), which turns a play that ran out into completeSignal.
 */
#include "engine/audio/Music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

void Music::StreamDeleter::operator()(_Mix_Music* m) const { Mix_FreeMusic(m); }

Music& Music::getInstance() { return Audio::getInstance().music(); }

Music::~Music() { shutDown(); }

bool Music::playBytes(std::string bytes, int loops, double volume) {
  release();
  error_.clear();
  if (!Audio::getInstance().open()) return true;
  if (bytes.empty()) {
    error_ = "no music data";
    return false;
  }
  // SDL reads these bytes in place without copying, so the member must own them before the stream
  // is made.
  bytes_ = std::move(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  stream_.reset(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
  if (!stream_) {
    error_ = Mix_GetError();
    if (error_.empty()) error_ = "undecodable music";
    bytes_.clear();
    return false;
  }
  return startLoaded(loops, volume);
}

bool Music::playFile(const std::string& path, int loops, double volume) {
  release();
  error_.clear();
  if (!Audio::getInstance().open()) return true;
  stream_.reset(Mix_LoadMUS(path.c_str()));
  if (!stream_) {
    error_ = "cannot play " + path + ": " + Mix_GetError();
    return false;
  }
  return startLoaded(loops, volume);
}

bool Music::restart(int loops, double volume) {
  if (!stream_) return false;
  return startLoaded(loops, volume);
}

bool Music::startLoaded(int loops, double volume) {
  if (!Audio::getInstance().open()) return true;
  // The mixer counts music loops as plays already (0 and 1 both once).
  const int plays = loops == kLoopForever ? -1 : std::max(loops, 1);
  // Set first, so the play starts at the requested level.
  setVolume(volume);
  if (Mix_PlayMusic(stream_.get(), plays) != 0) {
    error_ = Mix_GetError();
    playing_ = false;
    return false;
  }
  playing_ = true;
  return true;
}

void Music::stop() {
  if (playing_ && Audio::getInstance().isOpen()) Mix_HaltMusic();
  // With the flag cleared, update() sees no play to report as completed.
  playing_ = false;
}

void Music::release() {
  stop();
  stream_.reset();
  bytes_.clear();
}

void Music::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  // Rounds to the nearest mixer step: 0.7 of 128 is 89.6, which gives 90.
  if (Audio::getInstance().isOpen()) Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5));
}

void Music::update() {
  if (playing_ && Mix_PlayingMusic() == 0) {
    // Cleared before the dispatch, so a listener may call restart() and its new playing_ value
    // stands.
    playing_ = false;
    completeSignal.dispatch();
  }
}

void Music::shutDown() {
  if (stream_) Mix_HaltMusic();
  playing_ = false;
  stream_.reset();
  bytes_.clear();
}

}  // namespace engine
