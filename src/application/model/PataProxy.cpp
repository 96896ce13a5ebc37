/*
 * Answers questions about the tower by joining two sources: the level table, pulled from
 * TableKeeper on first use, and the player record held by CDataModel. Table readers call takeKept
 * first, so they work whichever came earlier, the loaded table or this proxy. The reward list and
 * the row count are derived from the table and are renewed whenever it is replaced. The requests
 * only start their controllers, and setRankPage stores a page of ranking rows.
 */
#include "application/model/PataProxy.h"

#include <algorithm>
#include <string>

#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/pata/GetTotalRankController.h"
#include "application/controller/result/pata/PataGetSingleRewardController.h"
#include "application/controller/result/pata/PataGetTotalRewardController.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"

namespace dorvane {

namespace {

// Borrowed from the model and null while there is no player record, so callers test it on each
// use.
const UserObject* user() { return AppModelList::getInstance().cdataModel().userObject.get(); }

bool claimed(int level) {
  const UserObject* u = user();
  if (!u) return false;
  return std::find(u->pataAwardPass.begin(), u->pataAwardPass.end(), level) != u->pataAwardPass.end();
}

}  // namespace

PataProxy& PataProxy::getInstance() {
  static PataProxy instance;
  return instance;
}

// Const because the getters call it; the table and the values derived from it are mutable for that
// reason.
void PataProxy::takeKept() const {
  if (auto kept = TableKeeper::getInstance().take("tollgateLevelxml"); kept && kept->xml) {
    table_ = kept->xml;
    singleRewards_.reset();
    length_ = 0;
    for (pugi::xml_node row = table_->root().child("config"); row; row = row.next_sibling("config")) ++length_;
  }
}

void PataProxy::setPataLevelList(std::shared_ptr<const engine::XmlDocument> doc) {
  // A table handed over directly wins over one the loader still keeps.
  TableKeeper::getInstance().take("tollgateLevelxml");
  table_ = std::move(doc);
  // The reward list belongs to the table it was built from.
  singleRewards_.reset();
  length_ = 0;
  if (table_ && table_->ok())
    for (pugi::xml_node row = table_->root().child("config"); row; row = row.next_sibling("config")) ++length_;
}

int PataProxy::pataLevellength() const {
  takeKept();
  return length_;
}

std::optional<PataLevelObject> PataProxy::getPataLevel(int level) const {
  takeKept();
  if (!table_ || !table_->ok()) return std::nullopt;
  // Levels are compared as text, so a row written "05" would not match level 5.
  const std::string key = std::to_string(level);
  for (pugi::xml_node row = table_->root().child("config"); row; row = row.next_sibling("config"))
    if (key == row.attribute("tollgateLevel").as_string()) return PataLevelObject::fromRow(row);
  return std::nullopt;
}

const std::optional<PataProxy::json>& PataProxy::getPataLevelSingleReward() const {
  takeKept();
  // An empty list still fills the optional, so a table without rewards is scanned only once.
  if (!singleRewards_ && table_ && table_->ok()) {
    json list = json::array();
    for (pugi::xml_node row = table_->root().child("config"); row; row = row.next_sibling("config")) {
      const std::string reward = row.attribute("singleReward").as_string();
      if (!reward.empty()) list.push_back({{"level", row.attribute("tollgateLevel").as_int(0)}, {"rewad", reward}});
    }
    singleRewards_ = std::move(list);
  }
  return singleRewards_;
}

int PataProxy::getStateIndex() const {
  const auto& list = getPataLevelSingleReward();
  if (!list) return 0;
  // The result is a position in the reward list, not a level: with rewards at levels 5, 10 and 15
  // and only 5 claimed, it is 1.
  for (std::size_t i = 0; i < list->size(); ++i)
    if (!claimed((*list)[i].value("level", 0))) return static_cast<int>(i);
  return 0;
}

int PataProxy::judgeSingleRewardStatus(int level) const {
  const UserObject* u = user();
  // Without a player record the reached level counts as 0, so level 1 and above answer 0.
  const int reached = u ? u->pataNowLevel : 0;
  if (level > reached) return 0;
  return claimed(level) ? 2 : 1;
}

void PataProxy::sendPataRank(const Payload& data) { std::make_shared<GetTotalRankController>()->start(data); }

void PataProxy::getSingleReward(const Payload& data) {
  std::make_shared<PataGetSingleRewardController>()->start(data);
}

void PataProxy::getTotalReward(const Payload& data) { std::make_shared<PataGetTotalRewardController>()->start(data); }

void PataProxy::setRankPage(const json& rows) {
  const UserObject* u = user();
  // Rows that are not an array still store an empty page, which differs from the null that means
  // no page has come.
  std::vector<RankPtr> page;
  userRank = 0;
  if (rows.is_array())
    for (const json& row : rows) {
      auto r = std::make_shared<PataRankObject>(row);
      // The rank is taken from the player's own row, so it has to be found again for each page.
      if (u && r->uId == u->uId) userRank = r->rank;
      page.push_back(std::move(r));
    }
  pataRankArr = std::move(page);
}

void PataProxy::dispose() {
  pataRankArr.reset();
  userRank = 0;
}

}  // namespace dorvane
