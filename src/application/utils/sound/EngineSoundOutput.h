#pragma once
// The sound output of the running client: the engine's music stream and mixer channels, files
// read from the application directory. Decoded effects are kept by path, so a click does not
// decode its file again.

#include <map>
#include <string>

#include "application/utils/sound/SoundOutput.h"
#include "engine/audio/Sound.h"

namespace dorvane {

class EngineSoundOutput : public SoundOutput {
 public:
  bool startMusic(const std::string& path, int loops, double volume, std::string& error) override;
  void restartMusic(int loops, double volume) override;
  void stopMusic() override;
  void releaseMusic() override;
  std::shared_ptr<Channel> playEffect(const std::string& path, double volume, std::function<void()> onEnd,
                                      std::string& error) override;
  void prepareEffect(const std::string& path) override;

 private:
  // The effect kept for `path`, loaded on its first use; null with the reason in `error`.
  engine::Sound* effect(const std::string& path, std::string& error);

  std::map<std::string, engine::Sound> effects_;
};

}  // namespace dorvane
