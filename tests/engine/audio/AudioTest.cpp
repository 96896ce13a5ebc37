/*
 * Exercises sound effects and music through SDL without a sound device or audio files. Short WAV
 * and MP3 data is built in memory and played under the dummy driver, which advances in real time,
 * so tests that wait for an ending step frames until it comes or a time cap passes. Endings are
 * reported from the frame poll, never from inside play(). The output, the music player and the
 * clock are shared objects, so each test closes the output when it is done.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV of a quiet sine tone.
std::string makeWav(double seconds, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * 2;
  std::string w;
  // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
  auto u32 = [&w](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&w](std::uint16_t v) {
    w.push_back(static_cast<char>(v & 0xff));
    w.push_back(static_cast<char>(v >> 8));
  };
  w += "RIFF";
  // The RIFF size leaves out its own eight leading bytes: the 44-byte header counts as 36, plus
  // the samples.
  u32(36 + dataBytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two-byte samples, so 22050 Hz gives 44100.
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(dataBytes);
  // Each sample goes through a signed type first, since converting a negative double straight to
  // an unsigned type is undefined.
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))));
  return w;
}

// Silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, stereo, 1152 samples each): a header
// and all-zero side information decode to silence, which is enough to prove the mp3 path.
std::string makeMp3(int frames) {
  // The frame length follows from the format: 144 * 128000 / 44100 is 417.96, cut to 417 bytes
  // without padding.
  std::string frame(417, '\0');
  frame[0] = static_cast<char>(0xFF);
  frame[1] = static_cast<char>(0xFB);
  frame[2] = static_cast<char>(0x90);
  std::string out;
  for (int i = 0; i < frames; ++i) out += frame;
  return out;
}

// One frame as the main loop runs it, so the audio's poll hook is what reports endings.
void runFrame() {
  Time& t = Time::getInstance();
  t.beginFrame();
  t.pollSignal.dispatch(t.now());
}

// Playback under the dummy driver advances in real time: poll frames with a real-time cap.
bool runUntil(const std::function<bool()>& done, double capSeconds = 3.0) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(capSeconds)) return false;
    runFrame();
    std::this_thread::yield();
  }
  return true;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Never reach a real sound device from a test run by hand.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Closing here also gives the next test an unopened output, which the lazy opening test relies
  // on.
  void TearDown() override { Audio::getInstance().close(); }
};

TEST_F(AudioTest, OpeningIsLazyAndIdempotent) {
  Audio& audio = Audio::getInstance();
  EXPECT_FALSE(audio.isOpen());
  ASSERT_TRUE(audio.open()) << audio.error();
  EXPECT_TRUE(audio.open());
  EXPECT_GT(audio.frequency(), 0);
  EXPECT_GT(audio.bytesPerFrame(), 0);
}

TEST_F(AudioTest, WavFromBytesPlaysAndStopsWithoutReportingCompletion) {
  Sound s = Sound::fromBytes(makeWav(2.0));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.audible());
  EXPECT_NEAR(s.length(), 2.0, 0.05);

  auto ch = s.play(0.0, 0, 0.5);
  int completions = 0;
  Connection c = ch->completeSignal.add([&] { ++completions; });
  EXPECT_TRUE(ch->playing());
  EXPECT_EQ(Audio::getInstance().activeChannels(), 1u);
  ch->setVolume(0.0);
  EXPECT_DOUBLE_EQ(ch->volume(), 0.0);

  ch->stop();
  // A second stop must do nothing, neither failing nor upsetting the channel count.
  ch->stop();
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(Audio::getInstance().activeChannels(), 0u);
  // Endings arrive on frame polls, so a few frames are run to give a wrong completion the chance
  // to show.
  for (int i = 0; i < 5; ++i) runFrame();
  EXPECT_EQ(completions, 0);
}

TEST_F(AudioTest, Mp3FromBytesDecodesForEffectsAndMusic) {
  const std::string mp3 = makeMp3(40);
  Sound s = Sound::fromBytes(mp3);
  ASSERT_TRUE(s.audible()) << s.error();
  // 40 frames of 1152 samples at 44100 Hz last about 1.045 s.
  EXPECT_NEAR(s.length(), 40 * 1152 / 44100.0, 0.01);
  s.play()->stop();

  Music& m = Music::getInstance();
  ASSERT_TRUE(m.playBytes(mp3, kLoopForever, 0.5)) << m.error();
  EXPECT_TRUE(m.playing());
  m.release();
}

TEST_F(AudioTest, PlayEndingByItselfCompletesOnceOnAFramePoll) {
  Sound s = Sound::fromBytes(makeWav(0.05));
  ASSERT_TRUE(s.audible()) << s.error();
  // Kept outside the block because the callback writes to it after the block has ended.
  int completions = 0;
  {
    // The caller drops its handle; the output keeps the channel until it has played out.
    auto ch = s.play(0.0, 2);
    ch->completeSignal.add([&] { ++completions; }).release();
  }
  ASSERT_TRUE(runUntil([&] { return completions > 0; }));
  // More frames after the ending, to show that it is not reported again.
  for (int i = 0; i < 5; ++i) runFrame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Audio::getInstance().activeChannels(), 0u);
}

TEST_F(AudioTest, SoundsThatCannotPlayEndOnTheNextFrame) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<SoundChannel>()> play;
    bool decodes;
  };
  const std::string wav = makeWav(0.5);
  // Thirty bytes end inside the format chunk, before the data chunk begins.
  const std::string truncated = wav.substr(0, 30);
  // The Sound is a temporary in each case, so the returned channel alone must carry the ending.
  const Case cases[] = {
      {"undecodable bytes", [] { return Sound::fromBytes("not a sound at all").play(); }, false},
      {"truncated header", [&] { return Sound::fromBytes(truncated).play(); }, false},
      {"no bytes", [] { return Sound::fromBytes("").play(); }, false},
      {"missing file", [] { return Sound::fromFile("/nonexistent/click.mp3").play(); }, false},
      {"start past the end", [&] { return Sound::fromBytes(wav).play(10.0); }, true},
      {"default sound", [] { return Sound{}.play(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ch = c.play();
    // Even a sound that cannot play gives back a channel, so callers can subscribe without
    // checking for null.
    ASSERT_NE(ch, nullptr);
    EXPECT_FALSE(ch->playing());
    int completions = 0;
    Connection conn = ch->completeSignal.add([&] { ++completions; });
    // The listener can only be added after play() has returned, so an ending reported any earlier
    // would be lost.
    EXPECT_EQ(completions, 0);  // never inside play()
    runFrame();
    runFrame();
    EXPECT_EQ(completions, 1);
  }
  EXPECT_FALSE(Sound::fromBytes("junk").ok());
  EXPECT_FALSE(Sound::fromBytes("junk").error().empty());
}

TEST_F(AudioTest, StartTimeSkipsIntoTheSound) {
  Sound s = Sound::fromBytes(makeWav(4.0));
  ASSERT_TRUE(s.audible());
  // Only the last 0.05 s of the four seconds is left to play.
  auto ch = s.play(3.95);
  EXPECT_TRUE(ch->playing());
  int completions = 0;
  Connection c = ch->completeSignal.add([&] { ++completions; });
  // A play from the start would need four seconds; the cap is two.
  EXPECT_TRUE(runUntil([&] { return completions > 0; }, 2.0));
}

TEST_F(AudioTest, ManyOverlappingPlaysNeverFailLoudly) {
  Sound s = Sound::fromBytes(makeWav(1.0));
  std::vector<std::shared_ptr<SoundChannel>> chans;
  for (int i = 0; i < 64; ++i) chans.push_back(s.play());
  int ended = 0;
  for (auto& ch : chans)
    if (!ch->playing()) ++ended;
  // More plays than mixer channels: the extra ones end at once instead of failing.
  EXPECT_GT(ended, 0);
  // Some plays must still have found a channel, so the extra ones did not push out all the others.
  EXPECT_LT(ended, 64);
  // Stops the channels that had already ended too, which must be harmless.
  for (auto& ch : chans) ch->stop();
  EXPECT_EQ(Audio::getInstance().activeChannels(), 0u);
}

TEST_F(AudioTest, MusicPlaysStopsRestartsAndReportsTheEndOfAFinitePlay) {
  Music& m = Music::getInstance();
  ASSERT_TRUE(m.playBytes(makeWav(2.0), kLoopForever, 0.5)) << m.error();
  EXPECT_TRUE(m.playing());
  EXPECT_DOUBLE_EQ(m.volume(), 0.5);
  m.stop();
  EXPECT_FALSE(m.playing());
  // stop() keeps the loaded stream, which is what lets restart() play it again without the bytes.
  EXPECT_TRUE(m.hasStream());
  EXPECT_TRUE(m.restart());
  EXPECT_TRUE(m.playing());

  int completions = 0;
  Connection c = m.completeSignal.add([&] { ++completions; });
  // One finite play, unlike the endless one above, so it can end by itself and report it.
  ASSERT_TRUE(m.playBytes(makeWav(0.05), 1));
  ASSERT_TRUE(runUntil([&] { return completions > 0; }));
  EXPECT_FALSE(m.playing());
  EXPECT_EQ(completions, 1);

  EXPECT_FALSE(m.playBytes("garbage"));
  EXPECT_FALSE(m.error().empty());
  EXPECT_FALSE(m.playing());
  EXPECT_FALSE(m.playFile("/nonexistent/bg_music.mp3"));
  // The failed loads leave nothing to restart: the tune that played before them is not brought
  // back.
  EXPECT_FALSE(m.restart());
  m.release();
  EXPECT_FALSE(m.hasStream());
}

TEST_F(AudioTest, WithoutASoundOutputEverythingIsSilent) {
  Audio& audio = Audio::getInstance();
  // open() succeeds at once on an output that is already open, so it is closed first to make the
  // bad driver name count.
  audio.close();
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
  // whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(audio.open());
  EXPECT_FALSE(audio.error().empty());

  Sound s = Sound::fromBytes(makeWav(0.5));
  // The bytes are accepted although there is no output to play them, so ok() and audible() differ
  // here.
  EXPECT_TRUE(s.ok());
  EXPECT_FALSE(s.audible());
  EXPECT_EQ(s.length(), 0.0);
  // Even an endless loop ends on the next frame without an output, so code waiting for the ending
  // is not left hanging.
  auto ch = s.play(0.0, kLoopForever);
  int completions = 0;
  Connection c = ch->completeSignal.add([&] { ++completions; });
  ch->setVolume(0.3);
  runFrame();
  EXPECT_EQ(completions, 1);

  Music& m = Music::getInstance();
  // Starting music without an output counts as success, although nothing is playing afterwards.
  EXPECT_TRUE(m.playBytes(makeWav(0.5)));
  EXPECT_FALSE(m.playing());
  m.setVolume(0.2);
  m.stop();

  // The variable is put back before the last open(), which would otherwise try the bad driver
  // again.
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  // close() forgets the failure, so a later open tries again.
  audio.close();
  EXPECT_TRUE(audio.open());
}

TEST_F(AudioTest, OutputClosedUnderneathEndsThePlaysInsteadOfHangingThem) {
  Sound s = Sound::fromBytes(makeWav(5.0));
  auto ch = s.play(0.0, kLoopForever);
  ASSERT_TRUE(ch->playing());
  int completions = 0;
  Connection c = ch->completeSignal.add([&] { ++completions; });
  // What SDL_Quit does to the mixer at the end of an in-process run.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The frame poll notices that the output is gone and ends the play, although it was set to loop
  // forever.
  runFrame();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Audio::getInstance().isOpen());
  // The loss is not final: the output can be opened again in the same process.
  EXPECT_TRUE(Audio::getInstance().open());
}

}  // namespace
}  // namespace engine
