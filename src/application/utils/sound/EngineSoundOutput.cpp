/*
 * Sends music to the engine's single Music object and effects to Sound objects kept in a map by
 * path. Both kinds of path are resolved against the application directory and checked for
 * existence before any loading. prepareEffect and playEffect share one lookup, so an effect
 * prepared earlier is found in the map when it is first played.
 */
#include "application/utils/sound/EngineSoundOutput.h"

#include "engine/audio/Music.h"
#include "engine/audio/SoundChannel.h"
#include "engine/io/FileSystem.h"

namespace dorvane {

namespace {

// Wraps the engine's channel so that callers can change the volume of one play through the
// interface alone. It shares ownership, so the channel object stays valid for as long as the
// caller keeps the wrapper.
class EngineChannel : public SoundOutput::Channel {
 public:
  explicit EngineChannel(std::shared_ptr<engine::SoundChannel> channel) : channel_(std::move(channel)) {}
  void setVolume(double volume) override { channel_->setVolume(volume); }

 private:
  std::shared_ptr<engine::SoundChannel> channel_;
};

}  // namespace

bool EngineSoundOutput::startMusic(const std::string& path, int loops, double volume, std::string& error) {
  auto file = engine::FileSystem::getInstance().resolveApp(path);
  if (!file || !engine::FileSystem::getInstance().existsApp(path)) {
    error = "no file " + path;
    return false;
  }
  engine::Music& music = engine::Music::getInstance();
  if (!music.playFile(file->string(), loops, volume)) {
    error = music.error();
    return false;
  }
  return true;
}

void EngineSoundOutput::restartMusic(int loops, double volume) { engine::Music::getInstance().restart(loops, volume); }

void EngineSoundOutput::stopMusic() { engine::Music::getInstance().stop(); }

void EngineSoundOutput::releaseMusic() { engine::Music::getInstance().release(); }

// A failed load is not stored, so the next call for that path tries the file again. The pointer
// returned refers to a map element, which stays in place when other effects are added.
engine::Sound* EngineSoundOutput::effect(const std::string& path, std::string& error) {
  auto it = effects_.find(path);
  if (it == effects_.end()) {
    auto file = engine::FileSystem::getInstance().resolveApp(path);
    if (!file || !engine::FileSystem::getInstance().existsApp(path)) {
      error = "no file " + path;
      return nullptr;
    }
    engine::Sound sound = engine::Sound::fromFile(file->string());
    if (!sound.ok()) {
      error = sound.error();
      return nullptr;
    }
    it = effects_.emplace(path, std::move(sound)).first;
  }
  return &it->second;
}

void EngineSoundOutput::prepareEffect(const std::string& path) {
  std::string error;
  // The reason is dropped here because a later playEffect repeats the failed load and returns its
  // own.
  effect(path, error);
}

std::shared_ptr<SoundOutput::Channel> EngineSoundOutput::playEffect(const std::string& path, double volume,
                                                                    std::function<void()> onEnd, std::string& error) {
  engine::Sound* sound = effect(path, error);
  if (!sound) return nullptr;
  std::shared_ptr<engine::SoundChannel> channel = sound->play(0.0, 0, volume);
  // The mixer keeps the channel until it ends, so the listener lives exactly as long as the play.
  if (onEnd) channel->completeSignal.addOnce(std::move(onEnd)).release();
  return std::make_shared<EngineChannel>(std::move(channel));
}

}  // namespace dorvane
