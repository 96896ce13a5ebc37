#pragma once
// The opponent panel of the battle: the name and HP of one opponent with its bar, which shortens
// from the left, and against a player the count of that player's cards left and in all.

#include <memory>
#include <vector>

#include "application/view/fight/PVE/components/FightEnemyCardContainer.h"
#include "application/vo/object/EnemyObject.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FightEnemyInfoView {
 public:
  static constexpr double kSlide = 0.3;

  explicit FightEnemyInfoView(TPanelPtr panel);
  ~FightEnemyInfoView();

  void getFightData(const EnemyPtr& enemy);
  void showPVPInfo();
  // The first revealed card on the panel whose card has that short id.
  FightEnemyCardPtr getEnemyCardBoxItem(int shortId) const;
  void delPvpEnemyCardArr();
  void delEvent() { delPvpEnemyCardArr(); }

  EnemyPtr enemyInfo;
  int enemyOldID = 0;
  int enemyHpOldNum = 0;
  int enemyHpNowNum = 0;
  bool isAction = false;
  TPanelPtr enemyInfo_panel;
  TPanelPtr enemyCardNum_panel;
  std::vector<FightEnemyCardPtr> PvpPlayedMCArr;
  const std::vector<float> firstXArr{100, 60, 22};
  const std::vector<float> cardNumPointY{85, 153};
  engine::DisplayObjectPtr bar() const { return masked_; }

 private:
  void basicInfo();
  void setBar(float share);

  TTextPtr name_, hp_, cardNum_;
  engine::DisplayObjectPtr masked_;
  float barWidth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dorvane
