#include "application/utils/sound/WispSound.h"

#include <cstdio>

#include "application/utils/sound/EngineSoundOutput.h"

namespace dorvane {

namespace {

// The track loops as often as a signed 32-bit count allows: it never ends by itself.
constexpr int kMusicLoops = 2147483647;
constexpr double kMusicVolume = 0.5;

}  // namespace

struct WispSound::State {
  bool playSound = false;
  bool playBgSound = false;
  std::string musicPath;
  // A track is loaded into the output (the "music sound" the switch restarts).
  bool musicHeld = false;
  std::shared_ptr<SoundOutput::Channel> lastEffect;
  std::function<void()> endFun;
  std::unique_ptr<SoundOutput> output = std::make_unique<EngineSoundOutput>();
};

WispSound::State& WispSound::state() {
  static State instance;
  return instance;
}

bool WispSound::isPlaySound() { return state().playSound; }

void WispSound::setPlaySound(bool on) {
  State& s = state();
  s.playSound = on;
  if (s.lastEffect) s.lastEffect->setVolume(on ? 1.0 : 0.0);
}

bool WispSound::isPlayBgSound() { return state().playBgSound; }

void WispSound::setPlayBgSound(bool on) {
  State& s = state();
  if (on == s.playBgSound) return;
  s.playBgSound = on;
  if (!on) {
    if (s.musicHeld) s.output->stopMusic();
    return;
  }
  if (s.musicHeld) {
    s.output->stopMusic();
    s.output->restartMusic(kMusicLoops, kMusicVolume);
  } else {
    startMusic(s);
  }
}

void WispSound::startMusic(State& s) {
  if (s.musicPath.empty()) return;
  std::string error;
  if (s.output->startMusic(s.musicPath, kMusicLoops, kMusicVolume, error)) {
    s.musicHeld = true;
  } else {
    // The switch stays on: the next track set plays when music is switched on again.
    std::fprintf(stderr, "背景音乐出错: %s (%s)\n", s.musicPath.c_str(), error.c_str());
  }
}

void WispSound::setBgSoundUrl(const std::string& url) {
  State& s = state();
  s.musicPath = url;
  if (s.musicHeld) s.output->releaseMusic();
  s.musicHeld = false;
  s.playBgSound = false;
}

const std::string& WispSound::bgSoundUrl() { return state().musicPath; }

void WispSound::playSound(const std::string& url) {
  State& s = state();
  if (url.empty() || !s.playSound) return;
  std::string error;
  // The waiting function belongs to this play; a failed play leaves it for the next one.
  std::function<void()> onEnd = s.endFun;
  auto channel = s.output->playEffect(url, 1.0, onEnd, error);
  if (!channel) {
    std::fprintf(stderr, "声音出错: %s (%s)\n", url.c_str(), error.c_str());
    return;
  }
  s.endFun = nullptr;
  s.lastEffect = std::move(channel);
}

void WispSound::prepareSound(const std::string& url) {
  if (!url.empty()) state().output->prepareEffect(url);
}

void WispSound::startsound(std::function<void()> func, const std::string& url) {
  state().endFun = std::move(func);
  playSound(url);
}

void WispSound::setOutput(std::unique_ptr<SoundOutput> output) {
  State& s = state();
  if (s.musicHeld) s.output->releaseMusic();
  s.musicHeld = false;
  s.lastEffect.reset();
  s.output = output ? std::move(output) : std::make_unique<EngineSoundOutput>();
}

void WispSound::reset() {
  State& s = state();
  if (s.musicHeld) s.output->releaseMusic();
  s.musicHeld = false;
  s.playSound = false;
  s.playBgSound = false;
  s.musicPath.clear();
  s.lastEffect.reset();
  s.endFun = nullptr;
}

}  // namespace dorvane
