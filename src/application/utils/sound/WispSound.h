#pragma once
// The sound player: one background track that loops while music is on, and short effects (the
// button click) that play once while effects are on. Both switches start off; the layer stack
// sets them from the saved settings at start, the settings screen when the player changes them,
// and the pre-game layer turns both off while the client is in the background.
//
// Every member is static, as the callers use it; the state behind them is one process-wide
// object.

#include <functional>
#include <memory>
#include <string>

namespace dorvane {

class SoundOutput;

class WispSound {
 public:
  WispSound() = delete;

  // The effects switch. Writing it also sets the volume of the last effect's channel to 1 or 0,
  // so switching effects off silences a click still playing.
  static bool isPlaySound();
  static void setPlaySound(bool on);

  // The music switch. Writing the value it already has does nothing. On restarts the held track
  // from its start (or starts the track of the music path); off stops it and keeps it held.
  static bool isPlayBgSound();
  static void setPlayBgSound(bool on);

  // Makes url the music path, stops and drops the track held and sets the music switch off
  // without further effect; the caller then switches music on to start the new track.
  static void setBgSoundUrl(const std::string& url);
  static const std::string& bgSoundUrl();

  // Plays an effect once while effects are on; an empty path does nothing.
  static void playSound(const std::string& url);
  // Loads an effect ahead of its first play (effects on or off); an empty path does nothing.
  static void prepareSound(const std::string& url);
  // Sets the function to call when the next effect that plays ends, then plays url. With effects
  // off nothing plays and the function waits for the next effect that does.
  static void startsound(std::function<void()> func, const std::string& url);

  // The output sounds go to; null puts the engine's back. Tests install a recorder.
  static void setOutput(std::unique_ptr<SoundOutput> output);
  // Back to the state of a fresh start: both switches off, no music path, no track, no effect.
  static void reset();

 private:
  struct State;
  static State& state();
  static void startMusic(State& s);
};

}  // namespace dorvane
