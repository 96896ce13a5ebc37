// The tower's state: the shipped level table, the one-time reward list and each level's state
// against the player record, and the ranking page that logout forgets.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/PataProxy.h"
#include "application/vo/object/UserObject.h"
#include "engine/io/FileSystem.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::shippedTable;

// Turns XML written in a test into the shared, read-only document that setPataLevelList takes, so
// a test can pick its own rows and their order.
std::shared_ptr<const engine::XmlDocument> table(const std::string& text) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(text));
}

// PataProxy and AppModelList are singletons, so whatever one test leaves there meets the next.
// Each test therefore starts with a new player record and ends by putting the shipped table back
// and disposing the proxy.
class PataProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileSystem::getInstance().setAppDir(testing::builtAppDir());
    // The ranking test puts this id on a page to be found as the player's own row.
    user = std::make_shared<UserObject>(json{{"uId", 80031}});
    // The model and the fixture share one object, so a test changes the player's record through
    // user.
    AppModelList::getInstance().cdataModel().userObject = user;
  }
  void TearDown() override {
    // Tests end with no table or with rows of their own, so the shipped one is set again first.
    PataProxy::getInstance().setPataLevelList(shippedTable("tollgateLevelxml"));
    PataProxy::getInstance().dispose();
    AppModelList::getInstance().cdataModel().userObject.reset();
  }
  std::shared_ptr<UserObject> user;
};

TEST_F(PataProxyTest, TheShippedTableReadsEachLevelFromItsRow) {
  auto& pata = PataProxy::getInstance();
  pata.setPataLevelList(shippedTable("tollgateLevelxml"));
  // A lower bound lets the shipped table grow without breaking the test.
  EXPECT_GE(pata.pataLevellength(), 8);
  auto five = pata.getPataLevel(5);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->singleReward, "0,990001,5000;1,100306,1;2,221105,1");
  EXPECT_EQ(five->tollgateName, "第5关");
  EXPECT_EQ(five->monsterGroups, 0) << "an absent number reads 0, not the record default";
  EXPECT_EQ(pata.getPataLevel(3)->totalReward, "0,990001,2000");
  // Levels count from 1 up to pataLevellength(), and the neighbours on both sides give nothing.
  EXPECT_FALSE(pata.getPataLevel(0));
  EXPECT_FALSE(pata.getPataLevel(pata.pataLevellength() + 1));

  // Setting no table clears the old levels as well as the count.
  pata.setPataLevelList(nullptr);
  EXPECT_FALSE(pata.getPataLevel(1));
  EXPECT_EQ(pata.pataLevellength(), 0);
}

TEST_F(PataProxyTest, TheRewardListSkipsLevelsWithoutOneAndKeepsFileOrder) {
  auto& pata = PataProxy::getInstance();
  // A list built from another table must not linger: the proxy is new to this table.
  pata.setPataLevelList(table(R"(<tollgates><version>1</version>
      <config tollgateLevel="2" singleReward="0,990001,20"/>
      <config tollgateLevel="1" singleReward=""/>
      <config tollgateLevel="3" singleReward="1,100306,1"/></tollgates>)"));
  const auto& list = pata.getPataLevelSingleReward();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0], (json{{"level", 2}, {"rewad", "0,990001,20"}}));
  EXPECT_EQ((*list)[1].value("level", 0), 3);

  pata.setPataLevelList(nullptr);
  // Without a table there is no list at all, which differs from an empty one.
  EXPECT_FALSE(pata.getPataLevelSingleReward());
}

TEST_F(PataProxyTest, EachLevelsRewardStateFollowsTheRecord) {
  auto& pata = PataProxy::getInstance();
  pata.setPataLevelList(shippedTable("tollgateLevelxml"));
  // With level 4 reached, 2 means claimed, 1 claimable and 0 not reached. Levels 1 and 2 are
  // claimed, 3 and 4 are open, 5 is too high. Level 6 is in the claimed list but still reads 0, so
  // the level reached is checked before the list.
  user->pataNowLevel = 4;
  user->pataAwardPass = {1, 2, 6};
  const int expected[] = {2, 2, 1, 1, 0, 0};
  for (int level = 1; level <= 6; ++level)
    EXPECT_EQ(pata.judgeSingleRewardStatus(level), expected[level - 1]) << "level " << level;
  // The index counts from 0 and points at the first claimable entry: level 3 stands third in the
  // list.
  EXPECT_EQ(pata.getStateIndex(), 2) << "the entry of level 3";

  const int rows = static_cast<int>(pata.getPataLevelSingleReward()->size());
  user->pataAwardPass.clear();
  for (int level = 1; level <= rows; ++level) user->pataAwardPass.push_back(level);
  // 0 is also the index of the first entry, so the value alone does not say whether anything can
  // be claimed.
  EXPECT_EQ(pata.getStateIndex(), 0) << "every reward claimed";
}

TEST_F(PataProxyTest, ARankingPageFindsThePlayerAndLogoutForgetsIt) {
  auto& pata = PataProxy::getInstance();
  pata.setPataLevelList(shippedTable("tollgateLevelxml"));
  // The player's rank comes from the row whose uId matches the record. That row has no uName here
  // and still counts.
  pata.setRankPage(json::array({{{"uId", 1}, {"rank", 1}, {"uName", "甲"}, {"tollgateLevel", 9}},
                                {{"uId", 80031}, {"rank", 2}, {"tollgateLevel", 3}}}));
  ASSERT_TRUE(pata.pataRankArr);
  EXPECT_EQ(pata.pataRankArr->size(), 2u);
  EXPECT_EQ((*pata.pataRankArr)[0]->uName, "甲");
  EXPECT_EQ(pata.userRank, 2);

  pata.setRankPage(json::array({{{"uId", 1}, {"rank", 1}}}));
  // The rank falls back to 0 instead of keeping the 2 of the page before.
  EXPECT_EQ(pata.userRank, 0) << "a page without the player";

  // Dispatching the logout signal is enough: the proxy listens by itself and drops the page and
  // the rank.
  AppModelList::getInstance().cdataModel().bowOutSignal.dispatch();
  EXPECT_FALSE(pata.pataRankArr);
  EXPECT_EQ(pata.userRank, 0);
  EXPECT_TRUE(pata.getPataLevel(1)) << "the table stays";
}

}  // namespace
}  // namespace dorvane
