// The player record's setters: level tutorials, the level-up, the activity refreshes and the
// auto-fight unlock belong to the player's own record only.

#include <gtest/gtest.h>

#include <memory>

#include "application/GameConfig.h"
#include "application/model/OpenServiceProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/vo/object/SystemObject.h"
#include "application/vo/object/UserObject.h"
#include "tests/client/activity/ActivityTable.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class PlayerRecord : public ::testing::Test {
 protected:
  // The proxies and the config are singletons that outlive a test, so whatever the setters touch
  // is put back here. The level-up table test also calls this between its cases.
  void SetUp() override {
    TutorialProxy::getInstance().delayNewTIDArr.clear();
    auto& up = UserUpgradeProxy::getInstance();
    up.isHadUserUpgrade = false;
    up.upgradeLevel = 0;
    testing::loadActivityTable();
    GameConfig::getInstance().setPayVipXml(testing::shippedTable("payVipxml"));
    auto& config = GameConfig::getInstance();
    config.isOpenAutoFight = false;
    auto rules = std::make_shared<SystemObject>();
    // With these two values a later VIP level can unlock auto-fight. The test of the forbidden
    // unlock changes only autoFightState to 0.
    rules->autoFightState = 1;
    rules->autoFightRank = 1;
    config.initSystemInfo = rules;
  }
  // Returns the live queue by reference, so each call sees what the setters have added since the
  // last one.
  static const std::vector<int>& queued() { return TutorialProxy::getInstance().delayNewTIDArr; }
  static bool levelUpRaised() { return UserUpgradeProxy::getInstance().isHadUserUpgrade; }
  // The level packs the level changes made claimable.
  static std::vector<int> claimable() {
    std::vector<int> out;
    for (const auto& pack : OpenServiceProxy::getInstance().levelArr())
      if (pack->state == 0) out.push_back(pack->level);
    return out;
  }
  static bool drinkingHint() {
    auto drinking = OpenServiceProxy::getInstance().getOpenId(OpenServiceProxy::kDrinkingPanel);
    return drinking && drinking->isTrue;
  }
};

// Level 9 has passed the tutorial levels 5 and 8, so both of their ids, 6 and 7, are queued at
// once. A later change queues one at most.
TEST_F(PlayerRecord, TheFirstLevelQueuesEveryTutorialAlreadyDueAndIsNoLevelUp) {
  auto u = UserObject::makePlayerRecord(json{{"level", 9}});
  EXPECT_EQ(u->level(), 9);
  EXPECT_EQ(queued(), (std::vector<int>{6, 7}));
  EXPECT_FALSE(levelUpRaised());
  EXPECT_TRUE(claimable().empty()) << "the first level is the login's, not a change";
}

TEST_F(PlayerRecord, ALaterLevelRaisesTheLevelUpAndQueuesTheLowestTutorialCrossed) {
  struct Case {
    int from;
    int to;
    std::vector<int> tutorials;
  };
  const Case cases[] = {
      {7, 9, {7}},    // crosses 8 only
      {4, 9, {6}},    // crosses 5 and 8: one per change, the lowest
      {12, 16, {9}},  // crosses 15
      {9, 10, {}},    // crosses nothing
  };
  for (const auto& c : cases) {
    // Clears the level-up flag and reloads the activity table, so that the packs made claimable by
    // the case before do not count in this one.
    SetUp();
    auto u = UserObject::makePlayerRecord(json{{"level", c.from}});
    // The first level has just queued its own tutorials, for instance 6 when starting at 7. They
    // are dropped so that the queue shows only what the change adds.
    TutorialProxy::getInstance().delayNewTIDArr.clear();
    u->setObject(json{{"level", c.to}});
    EXPECT_EQ(u->level(), c.to) << c.from << "->" << c.to;
    EXPECT_EQ(queued(), c.tutorials) << c.from << "->" << c.to;
    EXPECT_TRUE(levelUpRaised()) << c.from << "->" << c.to;
    EXPECT_EQ(UserUpgradeProxy::getInstance().upgradeLevel, c.to);
    std::vector<int> reached;
    // Packs come every five levels, so 16 expects 5, 10 and 15. From 7 to 9 still expects pack 5,
    // because the first level made nothing claimable and the change has to catch up.
    for (int level = 5; level <= c.to; level += 5) reached.push_back(level);
    EXPECT_EQ(claimable(), reached) << c.from << "->" << c.to << ": every pack at or below the new level";
  }
}

TEST_F(PlayerRecord, TheSameLevelAgainIsOnlyStored) {
  auto u = UserObject::makePlayerRecord(json{{"level", 7}});
  u->setObject(json{{"level", 7}});
  EXPECT_FALSE(levelUpRaised());
  EXPECT_TRUE(claimable().empty());
}

// The steps build on each other: the record, the drinks taken and the unlock carry over from one
// rank to the next, so their order matters.
TEST_F(PlayerRecord, VipLevelRefreshesDrinkingOnRiseAndUnlocksAutoFightAfterTheFirst) {
  auto u = UserObject::makePlayerRecord();
  auto& config = GameConfig::getInstance();
  // Two drinks taken: the limit without a VIP row.
  OpenServiceProxy::getInstance().setDrinkingIndex(2);

  // A new record has rank -1, so even VIP 0 counts as the first level and must not unlock
  // anything.
  u->setObject(json{{"rank", 0}});
  EXPECT_FALSE(drinkingHint()) << "VIP 0 drinks twice a day";
  EXPECT_FALSE(config.isOpenAutoFight) << "the first VIP level leaves auto-fight to the server choice";

  u->setObject(json{{"rank", 3}});
  EXPECT_TRUE(drinkingHint()) << "VIP 3 drinks three times";
  EXPECT_TRUE(config.isOpenAutoFight);

  // Three drinks use up the limit of VIP 3, which turns the hint off. Only then can the hint at
  // VIP 5 be credited to the rise.
  OpenServiceProxy::getInstance().setDrinkingIndex(3);
  ASSERT_FALSE(drinkingHint());
  u->setObject(json{{"rank", 5}});
  EXPECT_TRUE(drinkingHint()) << "VIP 5 drinks four times";
  // The hint still stands from VIP 5, because a drop does not work it out again.
  u->setObject(json{{"rank", 2}});
  EXPECT_EQ(u->rank(), 2);
  EXPECT_TRUE(drinkingHint()) << "a lower level is stored without a refresh";
  EXPECT_TRUE(config.isOpenAutoFight) << "nothing locks it again";
}

TEST_F(PlayerRecord, AutoFightStaysLockedWhenTheServerForbidsIt) {
  GameConfig::getInstance().initSystemInfo->autoFightState = 0;
  // The record starts at rank 0 so that the step to 5 is a later change, the kind that unlocks
  // auto-fight when the server allows it.
  auto u = UserObject::makePlayerRecord(json{{"rank", 0}});
  u->setObject(json{{"rank", 5}});
  EXPECT_FALSE(GameConfig::getInstance().isOpenAutoFight);
}

TEST_F(PlayerRecord, ARecordShownForAnotherPlayerOnlyStores) {
  // Built with the plain constructor, not makePlayerRecord, and that alone decides whether the
  // setters reach the proxies. The change from 20 to 21 would otherwise raise the level-up.
  UserObject rival(json{{"level", 20}, {"rank", 4}});
  rival.setObject(json{{"level", 21}});
  EXPECT_EQ(rival.level(), 21);
  EXPECT_EQ(rival.rank(), 4);
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(levelUpRaised());
  EXPECT_TRUE(claimable().empty());
}

TEST_F(PlayerRecord, CompletedTutorialsGiveTheNextTutorialFromTheTable) {
  GameConfig::getInstance().setTutorialConfig(testing::shippedTable("tutorial"));
  struct Case {
    json list;
    int next;
  };
  const Case cases[] = {
      {json::array(), 2},        // nothing done: the first stage fight follows the opening
      {json::array({1}), 2},     // 1 -> 2
      {json::array({1, 3}), 4},  // the last id counts
      {json::array({5}), 0},     // no row for 5
  };
  // The next tutorial is looked up from the last id in the list, not the highest or the first: [1,
  // 3] follows the row of 3 to 4. A missing row gives 0, while an empty list still gives 2.
  for (const auto& c : cases) {
    auto u = UserObject::makePlayerRecord(json{{"tutorialCompleted", c.list}});
    EXPECT_EQ(u->tutorialId, c.next) << c.list.dump();
    EXPECT_EQ(u->tutorialCompleted().size(), c.list.size());
  }
}

TEST(PlayerRecordBound, SetBoundRunsBothRefreshSlotsInOrder) {
  UserObject u;
  std::string calls;
  // Both slots are still empty here, and the call has to pass over them without calling either.
  u.setBound();
  u.reBound = [&] { calls += "1"; };
  u.reBound2 = [&] { calls += "2"; };
  u.setBound();
  EXPECT_EQ(calls, "12");
}

}  // namespace
}  // namespace dorvane
