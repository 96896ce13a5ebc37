#pragma once
// The stripe of a skill-name banner: a stage-wide band in the launcher's side colour (red for the
// player's side, blue for the opponent's), speed lines flickering over it and the skill's name
// sweeping across in "skillFont". It runs 0.8 s, then calls its completion.

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "application/vo/object/SkillObject.h"
#include "engine/anim/IAnimatable.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class FightSkillNameBg : public engine::Sprite, public engine::IAnimatable {
 public:
  static constexpr int BG_BAR_HEIGHT = 175;
  static constexpr int DIS_A = 1;
  static constexpr const char* kAtlas = "skillcommonUi";
  static constexpr int kNameSize = 80;
  static constexpr std::uint32_t kNameColor = 0xFFCC00;

  // A speed line: an image that knows its band.
  struct Arrow {
    engine::ImagePtr image;
    int index = 0;
  };

  FightSkillNameBg(bool isSelf, SkillPtr skill);

  void showEffect(std::function<void()> onComplete);
  // Moves every line to a new random point of its band; the time is not used.
  void advanceTime(double seconds) override;

  // The vertical band of line i, as offsets below the lines' top.
  static std::pair<int, int> bandOf(int i);
  static int lineCount() { return BG_BAR_HEIGHT / 10; }

  bool isSelf() const { return _isSelf; }
  engine::ImagePtr stripe() const { return bg_; }
  engine::SpritePtr headIconLayer() const { return headIconLayer_; }
  engine::SpritePtr nameLabel() const { return name_; }
  const std::vector<Arrow>& arrows() const { return arrows_; }

 private:
  void placeArrow(Arrow& arrow);

  bool _isSelf;
  SkillPtr skillXml;
  engine::SpritePtr avatarLayer_, arrowLayer_, headIconLayer_, name_;
  engine::ImagePtr bg_;
  std::vector<Arrow> arrows_;
  float top_ = 0, left_ = 0, right_ = 0;
  std::minstd_rand random_{175};
};

using FightSkillNameBgPtr = std::shared_ptr<FightSkillNameBg>;

}  // namespace dorvane
