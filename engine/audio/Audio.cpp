#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/SoundChannel.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Effects overlap (clicks over a skill sound over a hit); more than this at once is noise anyway.
constexpr int kMixerChannels = 32;

int mixerVolume(double volume) {
  return static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5);
}

}  // namespace

Audio& Audio::getInstance() {
  static Audio instance;
  return instance;
}

Audio::Audio() = default;

Audio::~Audio() { close(); }

bool Audio::open() {
  checkStillOpen();
  if (open_) return true;
  if (failed_) return false;

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    error_ = SDL_GetError();
    std::fprintf(stderr, "[audio] no sound output (%s); sounds stay silent\n", error_.c_str());
    return false;
  }
  // Decoders that are missing only make their format undecodable; wav needs none.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    failed_ = true;
    error_ = Mix_GetError();
    std::fprintf(stderr, "[audio] cannot open the sound output (%s); sounds stay silent\n", error_.c_str());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &outputChannels_);
  bytesPerFrame_ = outputChannels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  const int channels = Mix_AllocateChannels(kMixerChannels);
  slots_.assign(static_cast<std::size_t>(std::max(channels, 0)), nullptr);
  open_ = true;
  error_.clear();
  ensurePolling();
  return true;
}

void Audio::close() {
  shutDown(false);
  poll_.disconnect();
}

void Audio::ensurePolling() {
  if (!poll_.connected()) poll_ = Time::getInstance().pollSignal.add([this](double) { update(); });
}

void Audio::shutDown(bool reportEnded) {
  if (open_) {
    // Halt before dropping the channels: freeing samples the mixer still reads would halt them
    // one by one under the audio lock.
    Mix_HaltChannel(-1);
    music_.shutDown();
    for (auto& slot : slots_) {
      if (!slot) continue;
      slot->slot_ = -1;
      slot->ended_ = true;
      if (reportEnded) ended_.push_back(slot);
    }
    slots_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!reportEnded) ended_.clear();
  open_ = false;
  failed_ = false;
  frequency_ = outputChannels_ = bytesPerFrame_ = 0;
}

void Audio::checkStillOpen() {
  if (open_ && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    std::fprintf(stderr, "[audio] the sound output was closed elsewhere; sounds stay silent until reopened\n");
    shutDown(true);
  }
}

void Audio::update() {
  checkStillOpen();
  if (open_) {
    reap();
    music_.update();
  }
  // Listeners may start new sounds; those are reported on a later update.
  std::vector<std::shared_ptr<SoundChannel>> done;
  done.swap(ended_);
  for (auto& ch : done) ch->completeSignal.dispatch();
}

std::size_t Audio::activeChannels() const {
  return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s != nullptr; }));
}

void Audio::reap() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    auto& slot = slots_[i];
    if (slot && Mix_Playing(static_cast<int>(i)) == 0) {
      slot->slot_ = -1;
      slot->ended_ = true;
      ended_.push_back(std::move(slot));
      slot = nullptr;
    }
  }
}

std::shared_ptr<SoundChannel> Audio::endedChannel(double volume) {
  auto ch = std::make_shared<SoundChannel>(SoundChannel::Token{}, nullptr, nullptr, volume);
  ch->ended_ = true;
  ended_.push_back(ch);
  ensurePolling();
  return ch;
}

std::shared_ptr<SoundChannel> Audio::start(std::shared_ptr<Mix_Chunk> source, std::shared_ptr<Mix_Chunk> part,
                                           int loops, double volume) {
  checkStillOpen();
  Mix_Chunk* chunk = part ? part.get() : source.get();
  if (!open_ || !chunk) return endedChannel(volume);
  // A slot whose play just ended would otherwise look busy until the next poll, or, worse, be
  // taken by the mixer while we still think the old play owns it.
  reap();
  auto free = std::find(slots_.begin(), slots_.end(), nullptr);
  if (free == slots_.end()) return endedChannel(volume);
  const int index = static_cast<int>(free - slots_.begin());
  const int repeats = loops == kLoopForever ? -1 : std::max(loops, 1) - 1;
  Mix_Volume(index, mixerVolume(volume));
  if (Mix_PlayChannel(index, chunk, repeats) < 0) {
    std::fprintf(stderr, "[audio] cannot start a sound (%s)\n", Mix_GetError());
    return endedChannel(volume);
  }
  auto ch = std::make_shared<SoundChannel>(SoundChannel::Token{}, std::move(source), std::move(part), volume);
  ch->slot_ = index;
  *free = ch;
  return ch;
}

void Audio::stopChannel(SoundChannel& channel) {
  if (channel.slot_ < 0) return;
  const auto index = static_cast<std::size_t>(channel.slot_);
  if (open_ && index < slots_.size() && slots_[index].get() == &channel) {
    Mix_HaltChannel(channel.slot_);
    // The last handle may be the slot's own; keep the channel alive until this call returns.
    auto keep = std::move(slots_[index]);
    slots_[index] = nullptr;
    channel.slot_ = -1;
    channel.ended_ = true;
    return;
  }
  channel.slot_ = -1;
  channel.ended_ = true;
}

void Audio::setChannelVolume(const SoundChannel& channel, double volume) {
  if (!open_ || channel.slot_ < 0) return;
  const auto index = static_cast<std::size_t>(channel.slot_);
  if (index < slots_.size() && slots_[index].get() == &channel) Mix_Volume(channel.slot_, mixerVolume(volume));
}

}  // namespace engine
