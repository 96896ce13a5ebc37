#pragma once
// The opposing player's card reveal: the revealed cards come in one after another as small boxes
// on the opponent panel, their skills listed while they come, the opponent's count of cards left
// updated; then the round goes on. A reveal that names no card it can show ends at once.

#include <functional>
#include <memory>
#include <vector>

#include "application/vo/object/FightActionObject.h"
#include "application/vo/object/FightDataObject.h"

namespace dorvane {

class FightSceneView;

class FightEnemyReadyMediator : public std::enable_shared_from_this<FightEnemyReadyMediator> {
 public:
  static constexpr double kCounterDrop = 0.2;
  static constexpr double kSlideIn = 0.3;
  static constexpr float kSlideFromX = 320;
  static constexpr float kRowStep = 78;
  static constexpr float kRowY = 80;

  FightEnemyReadyMediator(std::weak_ptr<FightSceneView> scene, std::shared_ptr<FightActionObject> action,
                          std::function<void()> endAction);

  void startReady();
  void endOutCardCommand();
  // 1 lists the revealed card's skills, 2 takes them off the list.
  void updataSkill(int shortId, int type = 1);
  void delEvent() {}
  bool ended() const { return isEnd_; }

  FightDataPtr fightData;
  std::shared_ptr<FightActionObject> readyInfo;
  std::function<void()> endCallAction;
  std::vector<int> cardIdArr;
  int cardIndex = 0;
  float firstX = 0;

 private:
  void bringIn(int k);

  std::weak_ptr<FightSceneView> scene_;
  bool isEnd_ = false;
};

}  // namespace dorvane
