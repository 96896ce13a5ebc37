#pragma once
// The fight dispatcher. Every screen that starts a fight hands it a FightTypeObject: it checks
// the bag and the line-up, covers the screen with the loading clouds, and once they have closed
// sends the kind's start request. It then serves the battle: the turn requests of fights played
// turn by turn, the result popup, the level-up show, and the return to the kind's screen.
//
// Each fight kind brings its requests and its return from a file of its own, through
// registerKind:
//   FightProxy::getInstance().registerKind(9, {start, nullptr, nullptr, nullptr, back});

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/FightTypeObject.h"

namespace dorvane {

class FightProxy {
 public:
  using json = nlohmann::json;

  // One turn's request: the short ids of the cards played in order, the picked target (0 none),
  // and the card-play command's end of turn (true after the automatic request).
  struct TurnData {
    std::vector<int> biaoshiId;
    int monsterId = 0;
    std::function<void(bool isAuto)> getFun;
  };
  // Why the player leaves a fight for the kind's screen.
  enum class BackCause { Result, Flee, LoadError };
  using StartFun = std::function<void(const FightTypeObject& fight)>;
  using TurnFun = std::function<void(const FightTypeObject& fight, const TurnData& turn)>;
  // result: the end round, when the player confirmed the result popup.
  using BackFun = std::function<void(const FightTypeObject& fight, const Payload* result, BackCause cause)>;
  struct Kind {
    StartFun start;
    TurnFun turn;
    TurnFun autoPlay;
    TurnFun end;
    BackFun back;
  };

  static constexpr const char* kBagFullText = "您的背包已满,战斗所得卡牌将会以奖励形式发出，是否继续？";
  static constexpr const char* kTeamEmptyText = "阵容为空，请先选择阵容";

  static FightProxy& getInstance();
  FightProxy(const FightProxy&) = delete;
  FightProxy& operator=(const FightProxy&) = delete;

  // A later registration of the same kind replaces the earlier one.
  void registerKind(int kind, Kind entry);
  const Kind* kind(int kind) const;

  // The fight being started or fought; kept after the fight.
  std::optional<FightTypeObject> currentFightType;

  void startOneFight(const std::optional<FightTypeObject>& type);

  // The turn requests of kinds 1, 2 and 10; nothing without a current fight of those kinds.
  void MTGoRoundFun(const TurnData& data);
  void ATGoRoundtFun(const TurnData& data);
  void endRoundFun(const TurnData& data);

  // The name on fightPVESignal of a turn request that failed: the battle ends as its flee button
  // ends it.
  static constexpr const char* kTurnFailed = "pve_turn_failed";
  // A round the battle knows how to play: an object of kind (a1) 0 ready, 1 battle or 2 end.
  static bool isPlayableRound(const json& round);
  // Whether a turn reply's "round" is a list with at least one playable round; a turn reply
  // without one is taken as unreadable.
  static bool hasPlayableRound(const json& reply);
  // A turn request failed on any route (its prompt comes next): the fight of kinds 1, 2 and 10 on
  // screen ends without a result, back where it was started.
  void turnFailed();

  // The battle hands over its end round: the result popup opens with it.
  void endFightFun(const json& result);
  // Back to the kind's screen; without a result when the player flees.
  void UserUpgradeEndJump(const Payload* result = nullptr);
  // The start request failed while the clouds covered the screen.
  void loadingCloudErrorFun();

  // The checks of a start, also used by the kinds.
  static bool judgeBackpackFull();
  static bool teamIsEmpty();

  // Logout: no fight of the leaving player stays current or loading.
  void dispose();

 private:
  FightProxy() = default;

  void judgeBackpackFullFun();
  void judgeCardTeamFun();
  bool lineUpReady();
  void goinOneFight();
  void fightLoadingComplete();
  void initFightFun();
  void playFightFun();
  void sendStart();
  void partCloudsUnsent(const char* why);
  void fightEndJump(const Payload& result);
  void turnRequest(TurnFun Kind::*which, const TurnData& data);

  std::map<int, Kind> kinds_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
