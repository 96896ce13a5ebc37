#pragma once
// The one marker of the story map: it bobs over the stage the player has not won yet, between
// its rest position and 30 units above it, 2 units a frame.

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class TBiaoJi : public engine::Sprite {
 public:
  static constexpr float kTravel = 30;
  static constexpr float kSpeed = 2;

  static TBiaoJi& getInstance();
  static std::shared_ptr<TBiaoJi> shared();

  // Takes the current y as the rest position and the picture anew, and starts the bobbing.
  void play();
  // Stops the bobbing.
  void delpanel();

  bool playing() const { return frames_.connected(); }
  float restY() const { return restY_; }
  float speed() const { return speed_; }

  struct Token {};
  explicit TBiaoJi(Token);

 private:
  void step();

  float restY_ = 0;
  float speed_ = kSpeed;
  engine::Connection frames_;
};

}  // namespace dorvane
