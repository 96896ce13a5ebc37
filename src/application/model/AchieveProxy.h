#pragma once
// The achievements: the shipped table in table order and the server's list of the last
// achievements reply (kept as the reply gives it). The list is the signed-in player's and is
// forgotten at logout.

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/AchieveObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class AchieveProxy {
 public:
  using json = nlohmann::json;
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static AchieveProxy& getInstance();
  AchieveProxy(const AchieveProxy&) = delete;
  AchieveProxy& operator=(const AchieveProxy&) = delete;

  // The "achievements" array of the last reply; nothing before one, or when it held no array.
  std::optional<json> openList;

  // One record per "achievement" row; a table without rows keeps the old list.
  void setAchieveList(const XmlPtr& xml);
  const std::vector<AchievePtr>& getAchieveList();
  // "getAchievements"; its reply sets openList.
  void sendGetAchieve(const Payload& data = Payload());

  void dispose() { openList.reset(); }

 private:
  AchieveProxy() = default;
  void takeKept();

  std::vector<AchievePtr> list_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
