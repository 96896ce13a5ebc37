#pragma once
// The settings file "bin/config/musicData.json": the sound, music, screen-shake and tower-tip
// switches. An absent key, or a file that is missing or broken, counts as on.

#include <nlohmann/json.hpp>

namespace dorvane {

class MusicDataFile {
 public:
  struct Switches {
    bool sound = true;
    bool bgSound = true;
    bool shakeScreen = true;
    bool isPataShowTips = true;
  };

  MusicDataFile() = delete;

  static Switches read();
  // The settings screen: each use of a switch writes all three.
  static void writeSoundSwitches(bool sound, bool bgSound, bool shakeScreen);
  // The tower reward tip's "do not show again" box.
  static void writePataShowTips(bool show);
};

}  // namespace dorvane
