#pragma once
// The fame rewards of the story map: each map pays three rewards as the stars earned on it reach
// three thresholds. Holds the reward table (parsed XML, rows become pooled records), the claim
// states the server reports (1 reached, 2 claimed) and starts the two fame requests.

#include <map>
#include <memory>
#include <vector>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/FamouObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class FamouProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  static constexpr int kReached = 1;
  static constexpr int kClaimed = 2;

  static FamouProxy& getInstance();
  FamouProxy(const FamouProxy&) = delete;
  FamouProxy& operator=(const FamouProxy&) = delete;

  // Keeps the table; the pool and the states start empty.
  void setFamouList(const XmlPtr& xml);
  // The map's rewards in table order, in one shared list of pooled records.
  const std::vector<FamouPtr>& getFamouArr(int mapId);
  // Merges the reported states; rewards not named keep theirs.
  void setfamouDic(const nlohmann::json& states);
  void setState(int id, int state);
  const std::map<int, int>& famouStateDic() const { return famouStateDic_; }
  // The reward's state; 0 (below its threshold) when none is known.
  int stateOf(int id) const;
  // The "pointId" of the current map's first fame row; 0 when the map has none.
  int currentPointId();

  // {famou: the earned fame of the current map}: asks for the claim states.
  void sendGetFamouArr(const Payload& data);
  // {famou: the FamouObject, completeFun(vector<string>)}: claims a reward.
  void sendFamou(const Payload& data);

  // Logout: the claim states belong to the player who leaves.
  void dispose() { famouStateDic_.clear(); }

 private:
  FamouProxy() = default;
  void takeTable();

  XmlPtr famouXml_;
  std::vector<FamouPtr> famouArr_;
  std::vector<FamouPtr> famouList_;
  std::map<int, int> famouStateDic_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
