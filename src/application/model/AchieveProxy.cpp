/*
 * Builds the achievement records lazily: a table held by TableKeeper is parsed when getAchieveList
 * is next called.
 */
#include "application/model/AchieveProxy.h"

#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/signin/UserGetAchieveController.h"
#include "engine/data/Xml.h"

namespace dorvane {

AchieveProxy& AchieveProxy::getInstance() {
  static AchieveProxy instance;
  return instance;
}

void AchieveProxy::takeKept() {
  if (auto kept = TableKeeper::getInstance().take("achievementxml")) setAchieveList(kept->xml);
}

void AchieveProxy::setAchieveList(const XmlPtr& xml) {
  if (!xml || !xml->ok()) return;
  const auto rows = engine::descendants(xml->document(), "achievement");
  if (rows.empty()) return;
  // Reached only with at least one row in hand, so a null or failed document also leaves the old
  // records.
  list_.clear();
  for (pugi::xml_node row : rows) list_.push_back(AchieveObject::fromRow(row));
}

// Returns the member itself; a later call may refill it and invalidate iterators.
const std::vector<AchievePtr>& AchieveProxy::getAchieveList() {
  takeKept();
  return list_;
}

void AchieveProxy::sendGetAchieve(const Payload& data) { std::make_shared<UserGetAchieveController>()->start(data); }

}  // namespace dorvane
