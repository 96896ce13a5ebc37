// The sound player's two switches, the music track and the effects, against a recording output,
// and the three shipped sound files through the engine's mixer.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/utils/sound/SoundOutput.h"
#include "application/utils/sound/WispSound.h"
#include "application/view/former/DevicesStatusManager.h"
#include "engine/device/Device.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

// What the player hears, as calls on the output.
struct Heard {
  // One played effect. volume keeps the level it started with, while currentVolume follows later
  // changes through its channel. onEnd is stored and not run, so a test decides when the effect
  // finishes.
  struct Effect {
    std::string path;
    double volume;
    std::function<void()> onEnd;
    double currentVolume;
  };
  std::vector<std::string> music;  // "start <path>", "restart", "stop", "release"
  int loops = 0;
  double musicVolume = 0;
  std::vector<std::shared_ptr<Effect>> effects;
  // While one of these is set, the matching start call reports an error and records nothing, so a
  // failed attempt leaves no trace in the lists above.
  bool failMusic = false;
  bool failEffects = false;

  // Counts entries equal to the call or beginning with it and a space. "start" thus matches "start
  // res/sound/bg_music.mp3" but not "restart", because rfind from position 0 looks at the
  // beginning of the text alone.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& m : music)
      if (m == call || m.rfind(call + " ", 0) == 0) ++n;
    return n;
  }
};

// Writes every successful request into a Heard shared with the test. WispSound takes ownership of
// the output, so the shared record is how the test reads the calls, and it stays valid after the
// output has been replaced.
class RecordingOutput : public SoundOutput {
 public:
  explicit RecordingOutput(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}

  bool startMusic(const std::string& path, int loops, double volume, std::string& error) override {
    if (heard_->failMusic) {
      error = "broken track";
      return false;
    }
    heard_->music.push_back("start " + path);
    heard_->loops = loops;
    heard_->musicVolume = volume;
    return true;
  }
  void restartMusic(int loops, double volume) override {
    heard_->music.push_back("restart");
    heard_->loops = loops;
    heard_->musicVolume = volume;
  }
  void stopMusic() override { heard_->music.push_back("stop"); }
  void releaseMusic() override { heard_->music.push_back("release"); }

  std::shared_ptr<Channel> playEffect(const std::string& path, double volume, std::function<void()> onEnd,
                                      std::string& error) override {
    if (heard_->failEffects) {
      error = "broken effect";
      return nullptr;
    }
    // The recorded effect and the returned channel share one object. A volume set later through
    // the channel therefore shows up in the test's list.
    auto effect = std::make_shared<Heard::Effect>(Heard::Effect{path, volume, std::move(onEnd), volume});
    heard_->effects.push_back(effect);
    return std::make_shared<EffectChannel>(effect);
  }

 private:
  class EffectChannel : public Channel {
   public:
    explicit EffectChannel(std::shared_ptr<Heard::Effect> e) : e_(std::move(e)) {}
    void setVolume(double v) override { e_->currentVolume = v; }

   private:
    std::shared_ptr<Heard::Effect> e_;
  };
  std::shared_ptr<Heard> heard_;
};

class WispSoundTest : public ::testing::Test {
 protected:
  // WispSound keeps its state in statics, so whatever an earlier test left is reset before the
  // recorder goes in. The path is set last and the music stays off until a test switches it on.
  void SetUp() override {
    WispSound::reset();
    WispSound::setOutput(std::make_unique<RecordingOutput>(heard));
    WispSound::setBgSoundUrl("res/sound/bg_music.mp3");
  }
  void TearDown() override {
    WispSound::reset();
    // Passing null drops the recorder. The shipped-files test makes the same call to get real
    // playback from the engine.
    WispSound::setOutput(nullptr);
  }
  // Ends an effect as the mixer would when it has played out.
  static void playOut(const std::shared_ptr<Heard::Effect>& e) {
    // onEnd is empty for an effect that had no end function waiting, and calling an empty
    // std::function would throw.
    if (e->onEnd) e->onEnd();
  }

  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(WispSoundTest, MusicSwitchedOnTwicePlaysOnce) {
  WispSound::setPlayBgSound(true);
  WispSound::setPlayBgSound(true);
  EXPECT_TRUE(WispSound::isPlayBgSound());
  ASSERT_EQ(heard->music, (std::vector<std::string>{"start res/sound/bg_music.mp3"}));
  // This is the largest 32-bit signed int, used as a loop count that no session will reach.
  EXPECT_EQ(heard->loops, 2147483647) << "the track never ends by itself";
  EXPECT_DOUBLE_EQ(heard->musicVolume, 0.5);
}

TEST_F(WispSoundTest, MusicOffThenOnRestartsTheHeldTrackFromItsStart) {
  WispSound::setPlayBgSound(true);
  WispSound::setPlayBgSound(false);
  WispSound::setPlayBgSound(false);
  WispSound::setPlayBgSound(true);
  // Switching off is passed on each time, so two offs give two stops. Switching on again with a
  // track held gives "restart" instead of a second "start".
  EXPECT_EQ(heard->music,
            (std::vector<std::string>{"start res/sound/bg_music.mp3", "stop", "stop", "restart"}));
  EXPECT_EQ(heard->count("start"), 1) << "the held track is not loaded again";
  EXPECT_EQ(heard->loops, 2147483647);
  EXPECT_DOUBLE_EQ(heard->musicVolume, 0.5);
}

TEST_F(WispSoundTest, ANewTrackStopsTheOldOneAndPlaysWhenMusicIsSwitchedOn) {
  WispSound::setPlayBgSound(true);
  WispSound::setBgSoundUrl("res/sound/fight_music.mp3");
  // Changing the path while music plays also turns the switch off, so the caller must switch it on
  // again to hear the new track. The old one is released and not just stopped, which is why the
  // next call is a "start".
  EXPECT_FALSE(WispSound::isPlayBgSound());
  EXPECT_EQ(heard->music.back(), "release");
  WispSound::setPlayBgSound(true);
  EXPECT_EQ(heard->music.back(), "start res/sound/fight_music.mp3");

  // With music off the caller leaves the track alone; the last path set plays next time.
  WispSound::setPlayBgSound(false);
  WispSound::setBgSoundUrl("res/sound/bg_music.mp3");
  WispSound::setPlayBgSound(true);
  EXPECT_EQ(heard->music.back(), "start res/sound/bg_music.mp3");
}

TEST_F(WispSoundTest, MusicWithoutAPathOrWithABrokenTrackPlaysNothingAndKeepsTheSwitch) {
  // With an empty path the switch still goes on but the output is not called. The switch records
  // what the user wants, not whether something can be heard.
  WispSound::setBgSoundUrl("");
  WispSound::setPlayBgSound(true);
  EXPECT_TRUE(heard->music.empty());
  EXPECT_TRUE(WispSound::isPlayBgSound());

  WispSound::setBgSoundUrl("res/sound/bg_music.mp3");
  heard->failMusic = true;
  WispSound::setPlayBgSound(true);
  EXPECT_TRUE(WispSound::isPlayBgSound()) << "the switch stays on after the error";
  // The track can load again, but the music has to go off and on before it is tried. The off in
  // between must not record a "stop", since the failed start left no track to stop.
  heard->failMusic = false;
  WispSound::setPlayBgSound(false);
  EXPECT_TRUE(heard->music.empty()) << "nothing was held, so nothing is stopped";
  WispSound::setPlayBgSound(true);
  EXPECT_EQ(heard->music, (std::vector<std::string>{"start res/sound/bg_music.mp3"}));
}

TEST_F(WispSoundTest, EffectsPlayOnlyWhileSwitchedOnAndSwitchingOffSilencesTheLastOne) {
  WispSound::playSound("res/sound/button_music.mp3");
  EXPECT_TRUE(heard->effects.empty()) << "effects start switched off";

  WispSound::setPlaySound(true);
  WispSound::playSound("");
  EXPECT_TRUE(heard->effects.empty()) << "an empty path plays nothing";
  WispSound::playSound("res/sound/button_music.mp3");
  WispSound::playSound("res/sound/button_music.mp3");
  // Four calls to playSound have been made by now. The first came with effects off and the second
  // had an empty path, so just the last two reach the output, each with its own channel.
  ASSERT_EQ(heard->effects.size(), 2u) << "an earlier click goes on while the next one starts";
  EXPECT_DOUBLE_EQ(heard->effects[1]->volume, 1.0);

  // Switching off turns the latest channel down to 0 without ending it, so switching on again
  // brings the same effect back at full volume. The earlier effect keeps its 1.0 throughout.
  WispSound::setPlaySound(false);
  EXPECT_DOUBLE_EQ(heard->effects[1]->currentVolume, 0.0) << "the click still playing is silenced";
  EXPECT_DOUBLE_EQ(heard->effects[0]->currentVolume, 1.0) << "only the last effect's channel is touched";
  WispSound::setPlaySound(true);
  EXPECT_DOUBLE_EQ(heard->effects[1]->currentVolume, 1.0);
}

TEST_F(WispSoundTest, TheEndFunctionWaitsForTheNextEffectThatPlaysAndRunsOnce) {
  int ended = 0;
  // The function is kept even though effects are off and this call plays nothing. It waits for an
  // effect that really starts.
  WispSound::startsound([&] { ++ended; }, "res/sound/button_music.mp3");
  EXPECT_TRUE(heard->effects.empty()) << "effects are off: nothing plays";

  WispSound::setPlaySound(true);
  // A failed start must not use up the waiting function. The missing file is tried first, and the
  // function has to pass to the next effect, effects[0].
  heard->failEffects = true;
  WispSound::playSound("res/sound/missing.mp3");
  heard->failEffects = false;
  WispSound::playSound("res/sound/button_music.mp3");
  WispSound::playSound("res/sound/button_music.mp3");
  ASSERT_EQ(heard->effects.size(), 2u);
  // The later effect is ended first on purpose. If the function had been attached to it, or to
  // both, ended would already be 1 here.
  playOut(heard->effects[1]);
  EXPECT_EQ(ended, 0) << "the function belongs to the first effect that played";
  playOut(heard->effects[0]);
  EXPECT_EQ(ended, 1);
}

TEST_F(WispSoundTest, TheBackgroundSilencesEverythingAndTheReturnRestoresTheSavedSwitches) {
  struct Case {
    const char* file;  // null: no settings file
    bool sound, bgSound;
  };
  // Each case gives the file's text and the switches expected on return. A missing file,
  // unreadable text or an absent key leaves that switch on. Values need not be booleans: the
  // number 0 counts as off and the string "1" as on.
  const Case cases[] = {
      {nullptr, true, true},
      {R"({"sound": false})", false, true},  // music on when the file has no bgSound
      {R"({"sound": true, "bgSound": false})", true, false},
      {R"({"sound": 0, "bgSound": "1"})", false, true},
      {"not json", true, true},
  };
  engine::TestDriver driver;
  for (const Case& c : cases) {
    testing::FileRoots roots;
    if (c.file) roots.storage.write(GameConfig::getInstance().musicPath, c.file);
    auto devices = DevicesStatusManager::create();
    driver.overlay()->addChild(devices);
    // Both switches start on in each case, so the off state seen after deactivation must come from
    // the signal. The record is then cleared so that it holds no calls from this preparation.
    WispSound::setPlaySound(true);
    WispSound::setPlayBgSound(true);
    heard->music.clear();

    engine::Device::getInstance().deactivateSignal.dispatch();
    EXPECT_FALSE(WispSound::isPlaySound());
    EXPECT_FALSE(WispSound::isPlayBgSound());
    EXPECT_EQ(heard->music, (std::vector<std::string>{"stop"})) << "the music stops in the background";

    engine::Device::getInstance().activateSignal.dispatch();
    // The return follows the settings file and not the state before the pause. With "sound" false
    // in the file, effects stay off although they were on when the client went to the background.
    EXPECT_EQ(WispSound::isPlaySound(), c.sound) << (c.file ? c.file : "no file");
    EXPECT_EQ(WispSound::isPlayBgSound(), c.bgSound) << (c.file ? c.file : "no file");
    if (c.bgSound) {
      EXPECT_EQ(heard->music.back(), "restart") << "the held track starts from its beginning";
    }
    // The manager leaves the stage before the next case adds its own, and the music goes off so
    // that the next case begins with a real change from off to on.
    devices->removeFromParent();
    WispSound::setPlayBgSound(false);
  }
}

// The shipped files decode, and the engine's output plays them.
TEST(WispSoundFiles, TheThreeShippedSoundsDecodeAndPlay) {
  engine::TestDriver driver;
  testing::FileRoots roots;
  // The application directory must point at the built client before the paths are resolved, as the
  // music table holds paths relative to it.
  engine::FileSystem::getInstance().setAppDir(testing::builtAppDir());
  const auto& music = GameConfig::getInstance().musicUrl;
  // The mixer has to be open before the playback checks below. A machine where it cannot open
  // fails here, with the engine's own error text.
  ASSERT_TRUE(engine::Audio::getInstance().open()) << engine::Audio::getInstance().error();
  for (const char* key : {"bg_music", "fight_music", "button_music"}) {
    const std::string rel = music.at(key).get<std::string>();
    auto file = engine::FileSystem::getInstance().resolveApp(rel);
    // The path must resolve and the file must exist, because file is dereferenced on the next
    // line.
    ASSERT_TRUE(file && engine::FileSystem::getInstance().existsApp(rel)) << rel;
    engine::Sound sound = engine::Sound::fromFile(file->string());
    EXPECT_TRUE(sound.ok()) << rel << ": " << sound.error();
    EXPECT_GT(sound.length(), 0.1) << rel;
    EXPECT_LT(sound.length(), 3.0) << rel << " is meant to be short";
  }

  // This test has no fixture, so it clears the static state itself. Once the output is null, the
  // calls go through to the engine's Music object, which is asked directly below.
  WispSound::reset();
  WispSound::setOutput(nullptr);
  WispSound::setBgSoundUrl(music.at("bg_music").get<std::string>());
  WispSound::setPlayBgSound(true);
  EXPECT_TRUE(engine::Music::getInstance().playing());
  WispSound::setPlayBgSound(false);
  EXPECT_FALSE(engine::Music::getInstance().playing());
  // Stopping and letting go are different steps: after the switch goes off the stream is still
  // loaded but silent, and reset is what drops it.
  EXPECT_TRUE(engine::Music::getInstance().hasStream()) << "kept for the next restart";
  WispSound::setPlayBgSound(true);
  EXPECT_TRUE(engine::Music::getInstance().playing());
  WispSound::reset();
  EXPECT_FALSE(engine::Music::getInstance().hasStream());
  // The mixer closes last, after reset has let go of the stream that was playing through it.
  engine::Audio::getInstance().close();
}

}  // namespace
}  // namespace dorvane
