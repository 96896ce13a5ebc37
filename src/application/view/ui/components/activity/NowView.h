#pragma once
// The practice track of the martial training: five points over the figure, red when opened and
// blue when not, four connectors between them, and a glow on the next point to open. The glow is
// the track's only control; it hides for good once every point is open.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class NowView : public engine::Sprite {
 public:
  struct Point {
    float x, y;
  };
  static constexpr std::array<Point, 5> kPoints{{{362, 246}, {387, 349}, {335, 426}, {444, 491}, {269, 545}}};
  static constexpr std::array<Point, 4> kConnectors{{{385.8f, 287.85f}, {355.8f, 383.35f}, {360.3f, 452.85f},
                                                     {300.3f, 518.85f}}};

  NowView();

  // Draws the track from the states ("1" opened, anything else not); nothing for no states.
  void changeNiu(const std::vector<std::string>& states);

  // The next point's number, from 1.
  int dayIndex = 0;
  // What a tap on the glow does.
  std::function<void()> nowFun;

  void tapGlow();
  void dispose() override;

  const engine::DisplayObjectPtr& glow() const { return glow_; }
  bool glowShown() const { return glow_ && glow_->visible() && !glowHidden_; }
  const std::vector<engine::ImagePtr>& points() const { return points_; }
  int connectorCount() const { return static_cast<int>(connectors_.size()); }
  // The picture name a point shows.
  std::string pointPicture(std::size_t i) const;

 private:
  std::vector<engine::ImagePtr> points_;
  std::vector<std::string> pictures_;
  std::vector<engine::ImagePtr> connectors_;
  engine::DisplayObjectPtr glow_;
  bool glowHidden_ = false;
  engine::Connection touch_;
};

}  // namespace dorvane
