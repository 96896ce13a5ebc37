/*
 * Reads and writes the switches through AnalyzeJson, which is asked for the file's object on each
 * call, so no copy of the settings is held here.
 */
#include "application/utils/connection/MusicDataFile.h"

#include "application/GameConfig.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

const std::string& path() { return GameConfig::getInstance().musicPath; }

}  // namespace

MusicDataFile::Switches MusicDataFile::read() {
  const json file = AnalyzeJson::getInstance().getObject(path());
  Switches s;
  // The true passed to each readBool is what makes an absent switch count as on.
  s.sound = engine::readBool(file, "sound", true);
  s.bgSound = engine::readBool(file, "bgSound", true);
  s.shakeScreen = engine::readBool(file, "shakeScreen", true);
  s.isPataShowTips = engine::readBool(file, "isPataShowTips", true);
  return s;
}

void MusicDataFile::writeSoundSwitches(bool sound, bool bgSound, bool shakeScreen) {
  // The object is read before it is written, so the keys not set below, such as isPataShowTips,
  // keep their values.
  json file = AnalyzeJson::getInstance().getObject(path());
  file["sound"] = sound;
  file["bgSound"] = bgSound;
  file["shakeScreen"] = shakeScreen;
  AnalyzeJson::getInstance().writeObject(file, path());
}

void MusicDataFile::writePataShowTips(bool show) {
  json file = AnalyzeJson::getInstance().getObject(path());
  file["isPataShowTips"] = show;
  AnalyzeJson::getInstance().writeObject(file, path());
}

}  // namespace dorvane
