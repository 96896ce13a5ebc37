/*
 * Forwards the stop and volume requests of one play to Audio, passing the channel itself; the
 * volume is kept here, clamped to 0..1, from construction on.
 */
#include "engine/audio/SoundChannel.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

SoundChannel::SoundChannel(Token, std::shared_ptr<Mix_Chunk> source, std::shared_ptr<Mix_Chunk> part, double volume)
    : source_(std::move(source)), part_(std::move(part)), volume_(std::clamp(volume, 0.0, 1.0)) {}

void SoundChannel::stop() { Audio::getInstance().stopChannel(*this); }

void SoundChannel::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  Audio::getInstance().setChannelVolume(*this, volume_);
}

}  // namespace engine
