#include "engine/audio/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>

#include "engine/audio/Audio.h"

namespace engine {

namespace {

struct ChunkDeleter {
  // Frees the samples too for a decoded chunk; a view made by Mix_QuickLoad_RAW frees only itself.
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

}  // namespace

Sound Sound::fromBytes(std::string_view bytes) {
  if (!Audio::getInstance().open()) return Sound{};
  if (bytes.empty()) return fromStream(nullptr, "no sound data");
  return fromStream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "unreadable sound data");
}

Sound Sound::fromFile(const std::string& path) {
  if (!Audio::getInstance().open()) return Sound{};
  return fromStream(SDL_RWFromFile(path.c_str(), "rb"), "cannot open " + path);
}

Sound Sound::fromStream(SDL_RWops* rw, std::string noStream) {
  Sound s;
  if (!rw) {
    s.error_ = std::move(noStream);
    return s;
  }
  // Closed here rather than by the mixer: this mixer leaks the stream of an unrecognised format.
  std::unique_ptr<SDL_RWops, RwCloser> stream(rw);
  Mix_Chunk* c = Mix_LoadWAV_RW(stream.get(), 0);
  if (!c) {
    s.error_ = Mix_GetError();
    if (s.error_.empty()) s.error_ = "undecodable sound";
    return s;
  }
  s.chunk_ = std::shared_ptr<Mix_Chunk>(c, ChunkDeleter{});
  return s;
}

double Sound::length() const {
  const Audio& audio = Audio::getInstance();
  if (!chunk_ || audio.bytesPerFrame() <= 0 || audio.frequency() <= 0) return 0.0;
  return static_cast<double>(chunk_->alen) / audio.bytesPerFrame() / audio.frequency();
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, double volume) const {
  Audio& audio = Audio::getInstance();
  if (!chunk_ || !audio.isOpen() || !(startTime > 0.0)) return audio.start(chunk_, nullptr, loops, volume);
  // Start past 0 s: play a view into the same samples, cut at a whole frame.
  const double wanted = std::floor(startTime * audio.frequency()) * audio.bytesPerFrame();
  if (!(wanted < static_cast<double>(chunk_->alen))) return audio.start(nullptr, nullptr, loops, volume);
  const auto offset = static_cast<Uint32>(wanted);
  Mix_Chunk* view = Mix_QuickLoad_RAW(chunk_->abuf + offset, chunk_->alen - offset);
  if (!view) return audio.start(nullptr, nullptr, loops, volume);
  view->volume = chunk_->volume;
  return audio.start(chunk_, std::shared_ptr<Mix_Chunk>(view, ChunkDeleter{}), loops, volume);
}

}  // namespace engine
