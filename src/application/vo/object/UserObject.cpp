/*
 * Fills user records from JSON and lets the player's own record trigger game events as its values
 * change. Level, rank and the completed tutorials go through setters, while the other keys are
 * stored directly. For a record marked by playerRecord_, the level and rank setters compare the
 * new value with the stored one and then notify the tutorial, upgrade and open-service singletons
 * or the game config. Other records just store both values, so loading another user does not
 * disturb that shared state.
 */
#include "application/vo/object/UserObject.h"

#include "application/GameConfig.h"
#include "application/model/OpenServiceProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/vo/object/SystemObject.h"
#include "engine/data/Xml.h"

namespace dorvane {

namespace {

// The level tutorials: reaching a level queues its tutorial.
struct LevelTutorial {
  int level;
  int tutorial;
};
// Levels must stay in ascending order, because setLevel stops at the first one crossed. The pairs
// read level, then tutorial: level 5 queues tutorial 6.
constexpr LevelTutorial kLevelTutorials[] = {{5, 6}, {8, 7}, {12, 8}, {15, 9}};

// The tutorial that follows when a list of completed tutorials is empty.
constexpr int kFirstTutorialAfterOpening = 2;

}  // namespace

UserObject::UserObject(const json& obj) { setObject(obj); }

std::shared_ptr<UserObject> UserObject::makePlayerRecord(const json& obj) {
  auto record = std::make_shared<UserObject>();
  // The flag has to be set before setObject; otherwise the first level and rank would be stored
  // silently and the tutorials already due would not be queued.
  record->playerRecord_ = true;
  record->setObject(obj);
  return record;
}

const FieldTableBase& UserObject::fieldTable() const {
  static const FieldTable<UserObject> table = [] {
    FieldTable<UserObject> t;
    t.integer("uId", &UserObject::uId)
        .text("uName", &UserObject::uName)
        .integer("gender", &UserObject::gender)
        .integer("serverId", &UserObject::serverId)
        .custom("level", [](UserObject& u, const json& v) { u.setLevel(FieldTableBase::toInt32(v)); })
        .integer("icon", &UserObject::icon)
        .integer("vit", &UserObject::vit)
        .integer("currVit", &UserObject::currVit)
        .integer("reVitSum", &UserObject::reVitSum)
        .integer("useVitSum", &UserObject::useVitSum)
        .integer("useVitTime", &UserObject::useVitTime)
        .integer("exp", &UserObject::exp)
        .text("chip", &UserObject::chip)
        .integer("card_num", &UserObject::card_num)
        .integer("money1", &UserObject::money1)
        .integer("money2", &UserObject::money2)
        .integer("money3", &UserObject::money3)
        .integer("money4", &UserObject::money4)
        .integer("buyVitNum", &UserObject::buyVitNum)
        .integer("currRemain", &UserObject::currRemain)
        .custom("rank", [](UserObject& u, const json& v) { u.setRank(FieldTableBase::toInt32(v)); })
        .integer("money1Sum", &UserObject::money1Sum)
        .integer("totalCost", &UserObject::totalCost)
        .integer("teamCost", &UserObject::teamCost)
        .integer("loginState", &UserObject::loginState)
        .integer("tutorialId", &UserObject::tutorialId)
        .integer("pataNowLevel", &UserObject::pataNowLevel)
        .integer("pataFightNum", &UserObject::pataFightNum)
        .integer("pataAwardNum", &UserObject::pataAwardNum)
        .custom("tutorialCompleted",
                [](UserObject& u, const json& v) {
                  std::vector<int> list;
                  // A value that is no list is dropped, as an unknown key would be.
                  if (FieldTableBase::toIntList(v, list)) u.setTutorialCompleted(std::move(list));
                })
        .intList("pataAwardPass", &UserObject::pataAwardPass);
    return t;
  }();
  return table;
}

void UserObject::setLevel(int num) {
  if (!playerRecord_) {
    level_ = num;
    return;
  }
  TutorialProxy& tutorials = TutorialProxy::getInstance();
  // A level of 0 means that none has been received yet. A first level of 12 queues tutorials 6, 7
  // and 8, without marking an upgrade.
  if (level_ == 0) {
    // The first level a record receives is no level-up: it queues every tutorial already due.
    level_ = num;
    for (const auto& lt : kLevelTutorials)
      if (num >= lt.level) tutorials.addDelayNewTID(lt.tutorial);
    return;
  }
  // The server may send the same level again with other data; an equal value must not announce an
  // upgrade a second time.
  if (num != level_) {
    auto& upgrade = UserUpgradeProxy::getInstance();
    upgrade.isHadUserUpgrade = true;
    upgrade.upgradeLevel = num;
    OpenServiceProxy::getInstance().isOpenLevel(num);
  }
  // At most one tutorial per change: the lowest level crossed.
  for (const auto& lt : kLevelTutorials) {
    // Going from 5 to 13 crosses 8 and 12 but queues only tutorial 7. Going from 5 to 6 crosses
    // nothing.
    if (num >= lt.level && level_ < lt.level) {
      tutorials.addDelayNewTID(lt.tutorial);
      break;
    }
  }
  // Stored last, as the tests above need the old level.
  level_ = num;
}

void UserObject::setRank(int v) {
  if (!playerRecord_) {
    rank_ = v;
    return;
  }
  // Tested before rank_ is overwritten, so only a rise is reported; this includes the first rank
  // if it is above the initial value.
  if (v > rank_) OpenServiceProxy::getInstance().changeDrinking(v);
  if (rank_ > -1) {
    rank_ = v;
    GameConfig& config = GameConfig::getInstance();
    const auto& rules = config.initSystemInfo;
    // This only ever switches auto-fight on: a lower rank later does not switch it off here. With
    // autoFightRank at 3, rank 2 changes nothing and rank 3 opens it. If the rules are not loaded
    // yet, the test is skipped.
    if (rules && rules->autoFightState == 1 && v >= rules->autoFightRank) config.isOpenAutoFight = true;
    return;
  }
  // The first VIP level: the server choice makes the auto-fight test once its rules are in place.
  rank_ = v;
}

// Replaces the list and derives tutorialId from its last entry alone, so the order of the list
// matters. This overwrites any tutorialId stored before the call.
void UserObject::setTutorialCompleted(std::vector<int> list) {
  tutorialCompleted_ = std::move(list);
  if (tutorialCompleted_.empty()) {
    tutorialId = kFirstTutorialAfterOpening;
    return;
  }
  // The early return above guarantees that back() has an element. A tutorial without a config row,
  // or a row without nextId, gives 0.
  pugi::xml_node row = GameConfig::getInstance().getTutorialConfig(tutorialCompleted_.back());
  tutorialId = row ? engine::attrInt(row, "nextId", 0) : 0;
}

// Calls the two hooks in a fixed order, skipping either one that is not set.
void UserObject::setBound() const {
  if (reBound) reBound();
  if (reBound2) reBound2();
}

}  // namespace dorvane
