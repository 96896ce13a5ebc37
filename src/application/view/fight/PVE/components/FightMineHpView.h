#pragma once
// The player's HP during a fight: "HP:" with the current value and a bar whose length is the share
// of the fight's starting total. A change blinks the stretch between the old and the new end,
// slides the bar and floats the difference up from the bar's new end.

#include <memory>

#include "application/vo/object/FightDataObject.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FightMineHpView {
 public:
  static constexpr double kBlinkStep = 0.1;
  static constexpr double kSlide = 0.3;
  static constexpr float kNumberY = 686;

  FightMineHpView(std::weak_ptr<engine::Sprite> scene, TPanelPtr bar, TTextPtr text);
  ~FightMineHpView();

  void getFightData(const FightDataPtr& round);
  void updataMyHp(int hp);
  void delEvent() {}

  int myHpOldNum = 0;
  int myHpNowNum = 0;
  bool isInit = true;
  bool isAction = false;
  // The number floated by the last change (null before any).
  engine::SpritePtr lastNumber;
  engine::DisplayObjectPtr bar() const { return masked_; }
  engine::DisplayObjectPtr blink() const { return shan_; }

 private:
  void showNumber(int from, int to);

  std::weak_ptr<engine::Sprite> scene_;
  TPanelPtr panel_;
  TTextPtr text_;
  engine::DisplayObjectPtr masked_, shan_;
  float width_ = 0;
  int total_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dorvane
