#pragma once
// Values shared by sounds and the music stream.

namespace engine {

// A loop count that plays until stopped. Other counts are the number of plays: 0 and 1 both play
// once, as the game's callers expect.
inline constexpr int kLoopForever = -1;

}  // namespace engine
