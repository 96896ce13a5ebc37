#pragma once
// The ranked match's state: the rivals to challenge, the player's rank, the challenges left and
// bought, the cool-down start, a ranking page, the fight reports, the line-up of the rival being
// viewed, and the rank reward table. The screens read it and call the send operations; only the
// replies write it. Logout forgets the player's lists and counters; the reward table stays.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"
#include "application/model/CDataModel.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "application/vo/object/PVPReportObject.h"
#include "application/vo/object/PVPRivalObject.h"
#include "application/vo/object/UserObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class RankPKProxy {
 public:
  using json = nlohmann::json;
  using RivalPtr = std::shared_ptr<PVPRivalObject>;
  using ReportPtr = std::shared_ptr<PVPReportObject>;
  using CardPtr = std::shared_ptr<CardObject>;
  using EquipPtr = std::shared_ptr<EquipObject>;

  // Seconds a challenge waits after the last one.
  static constexpr double kCoolDown = 600;

  static RankPKProxy& getInstance();
  RankPKProxy(const RankPKProxy&) = delete;
  RankPKProxy& operator=(const RankPKProxy&) = delete;

  // Null: never sent.
  std::optional<std::vector<RivalPtr>> rankPKFightArr;
  std::optional<std::vector<RivalPtr>> rankPKRankArr;
  std::optional<std::vector<ReportPtr>> fightReportArr;
  double rankPKTime = 0;
  int rankPKNum = 0;
  int rankPKMyRank = 0;
  int rankPKBuyNum = 0;
  std::shared_ptr<UserObject> rivalUserInfo;
  std::optional<std::vector<CardPtr>> rivalCardArray;
  std::optional<std::vector<EquipPtr>> rivalEquipArray;
  std::map<int, CardPtr> rivalTeamList;

  CardPtr getCard(double id) const;
  EquipPtr getEquip(double id) const;
  // layout_pos → piece of the rival's equipment on the line; nothing when the rival has none.
  std::optional<CDataModel::EquipLine> getTeamLineEquip(int line) const;

  void setRankAwardXml(std::shared_ptr<const engine::XmlDocument> doc);
  // {id, rankStart, rankEnd, desc, award} of the first row covering the rank, or null.
  json getRankAwardObj(int rank) const;
  struct Reward {
    int coin = 0;
    int gold = 0;
    int prestige = 0;
  };
  // The silver, ingots and prestige a rank is paid; all 0 for a rank no row covers.
  Reward getRankReward(int rank) const;
  // Seconds of cool-down left at the server time `now`; 0 once it is over.
  double coolDownLeft(double now) const;

  void sendSelectRankPvp();
  void sendSelectRankPKRand(const Payload& data);
  void sendAddRankFightNum(const Payload& data);
  void sendClearRankFightTime();
  void sendRankReportInfo();
  void sendRivalLayout(const Payload& data);

  // Reply handling, shared by the requests.
  static std::vector<RivalPtr> rivalsOf(const json& list);
  // Gives an arena fight's first round the fixed arena backdrop when it names a known arena.
  static void applyArenaBackdrop(json& reply);
  void rebuildRivalLayout(const json& reply);

  // Logout.
  void dispose();

 private:
  RankPKProxy();

  // The loader's table is taken on first use, whenever the proxy was made.
  void takeKept() const;

  mutable std::shared_ptr<const engine::XmlDocument> rankAward_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
