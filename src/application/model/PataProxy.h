#pragma once
// The tower: its level table, the one-time rewards and their state against the player record,
// the last ranking page, and the three tower requests the tower screens start. Logout forgets
// the ranking; the table and the reward list it was built from stay.

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/PataLevelObject.h"
#include "application/vo/object/PataRankObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class PataProxy {
 public:
  using json = nlohmann::json;
  using RankPtr = std::shared_ptr<PataRankObject>;

  static PataProxy& getInstance();
  PataProxy(const PataProxy&) = delete;
  PataProxy& operator=(const PataProxy&) = delete;

  void setPataLevelList(std::shared_ptr<const engine::XmlDocument> doc);
  int pataLevellength() const;
  // Null when no row has the level or no table is loaded.
  std::optional<PataLevelObject> getPataLevel(int level) const;
  // [{level, rewad}] of the rows with a one-time reward, in file order; built once, null without a table.
  const std::optional<json>& getPataLevelSingleReward() const;
  // Index of the first unclaimed one-time reward; 0 when all are claimed or there are none.
  int getStateIndex() const;
  // 0 not cleared yet, 1 claimable, 2 claimed.
  int judgeSingleRewardStatus(int level) const;

  void sendPataRank(const Payload& data);
  void getSingleReward(const Payload& data);
  void getTotalReward(const Payload& data);

  // The last ranking page received; null until one came.
  std::optional<std::vector<RankPtr>> pataRankArr;
  // The player's place on that page; 0 when not on it.
  int userRank = 0;
  // Replaces the ranking page from a reply's "totalRank" rows.
  void setRankPage(const json& rows);

  // Logout.
  void dispose();

 private:
  PataProxy() = default;

  // The loader's table is taken on first use, whenever the proxy was made.
  void takeKept() const;

  mutable std::shared_ptr<const engine::XmlDocument> table_;
  mutable int length_ = 0;
  mutable std::optional<json> singleRewards_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
