// The sign-in calendar, the achievement table and the gift box as the proxies hold them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/AchieveProxy.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GiftProxy.h"
#include "application/model/SigninProxy.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Index i holds the code of day i + 1 under the shipped table, so states()[2] is day 3.
std::vector<int> states() {
  std::vector<int> out;
  for (const auto& d : SigninProxy::getInstance().days()) out.push_back(d->state);
  return out;
}

// Reads the filtered list rather than days(). With the codes 2,2,1,0 it begins 3, 4, 5, because
// claimed days (code 2) are left out.
std::vector<int> listed() {
  std::vector<int> out;
  for (const auto& d : SigninProxy::getInstance().getSigninList()) out.push_back(d->loginDay);
  return out;
}

// Gives an empty vector both for no list and for an empty one, so a test that must tell them apart
// asks getGiftList() itself.
std::vector<int> giftIds() {
  std::vector<int> out;
  if (const auto& list = GiftProxy::getInstance().getGiftList())
    for (const auto& g : *list) out.push_back(g->giftId);
  return out;
}

// The proxies are singletons and outlive each test. Logging out both before and after keeps one
// test's states, gifts and callbacks from reaching the next.
class SigninState : public ::testing::Test {
 protected:
  void SetUp() override {
    SigninProxy::getInstance().setSigninList(testing::shippedTable("loginAwardxml"));
    AppModelList::getInstance().cdataModel().bowOut();
  }
  void TearDown() override { AppModelList::getInstance().cdataModel().bowOut(); }
};

TEST_F(SigninState, TheShippedTableHoldsTwentyDaysKeyedByTheirLoginDay) {
  const auto& days = SigninProxy::getInstance().days();
  ASSERT_EQ(days.size(), 20u);
  for (std::size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(days[i]->loginDay, static_cast<int>(i) + 1);
    EXPECT_EQ(days[i]->awardId, days[i]->loginDay);
    EXPECT_EQ(days[i]->state, 0);
  }
  EXPECT_EQ(days[0]->award, "0,990001,1000;0,990002,50");
  EXPECT_EQ(days[0]->awardIcon, 51000002);
  // Day 10 is a row whose icon reads as 0, in contrast to day 1 above.
  EXPECT_EQ(days[9]->awardIcon, 0);
  EXPECT_EQ(days[19]->award, "2,221108,1;2,221313,2");
}

TEST_F(SigninState, TheStateTextSetsEveryDayInTableOrder) {
  // The codes are json rather than a string so that a bare number can be passed as well as text.
  // claimable is the expected count of days with code 1: one for "2,2,1,0", two for "1,1".
  struct Case {
    const char* label;
    json codes;
    std::vector<int> firstFive;
    int claimable;
    std::vector<int> firstListed;
  };
  // The long case is 80 characters, a 1 followed by 79 commas, so it splits into far more fields
  // than the twenty days, and the empty ones must read as 0. Code 7 is kept as it came, is not
  // counted as claimable, and its day stays listed.
  const Case cases[] = {
      {"four codes", "2,2,1,0", {2, 2, 1, 0, 0}, 1, {3, 4, 5}},
      {"a new player", "1,0,0", {1, 0, 0, 0, 0}, 1, {1, 2, 3}},
      {"fewer codes than days", "1,1", {1, 1, 0, 0, 0}, 2, {1, 2, 3}},
      {"more codes than days", std::string(40 * 2, ',').replace(0, 1, "1"), {1, 0, 0, 0, 0}, 1, {1, 2, 3}},
      {"an unknown code", "7,1", {7, 1, 0, 0, 0}, 1, {1, 2, 3}},
      {"a number", 1, {1, 0, 0, 0, 0}, 1, {1, 2, 3}},
  };
  auto& proxy = SigninProxy::getInstance();
  for (const auto& c : cases) {
    // Without this, "1,1" could pass even if the setter left days 3 to 5 alone. Here they start at
    // 2 and must fall back to 0.
    proxy.setSigninState("2,2,2,2,2");  // something to replace
    proxy.setSigninState(c.codes);
    const auto s = states();
    EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 5), c.firstFive) << c.label;
    EXPECT_EQ(proxy.signinLeng, c.claimable) << c.label;
    const auto l = listed();
    EXPECT_EQ(std::vector<int>(l.begin(), l.begin() + 3), c.firstListed) << c.label;
  }
  proxy.setSigninState(std::string("2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2"));
  EXPECT_TRUE(listed().empty()) << "every day claimed lists nothing";
}

TEST_F(SigninState, AClaimCountsDownOnceAndUnknownDaysChangeNothing) {
  auto& proxy = SigninProxy::getInstance();
  proxy.setSigninState("2,2,1,0");
  // Day 3 is the one claimable day, so the count goes from 1 to 0 and its code from 1 to 2.
  proxy.changeState(3);
  EXPECT_EQ(proxy.signinLeng, 0);
  EXPECT_EQ(states()[2], 2);
  // A count lowered without looking at the day's code would reach -1 here.
  proxy.changeState(3);
  EXPECT_EQ(proxy.signinLeng, 0) << "a second claim of the day";
  proxy.changeState(4);
  EXPECT_EQ(proxy.signinLeng, 0) << "a day not claimable becomes claimed without counting";
  // No day 99 exists. Days 1 to 4 are claimed by now, which leaves day 5 at the head of the list.
  proxy.changeState(99);
  EXPECT_EQ(listed().front(), 5);
}

TEST_F(SigninState, AnEmptyTableKeepsTheDaysAndLogoutForgetsThePlayersStates) {
  auto& proxy = SigninProxy::getInstance();
  // The document parses but has no day rows, so the twenty days already held must stay.
  proxy.setSigninList(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse("<awardLogins><version>1</version></awardLogins>")));
  EXPECT_EQ(proxy.days().size(), 20u);
  proxy.setSigninState("1,1,2");
  // Set only so that logout has a callback to drop. The third code above is 2 for the same reason.
  proxy.returnFun = [] {};
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_EQ(proxy.signinLeng, 0);
  EXPECT_EQ(states()[2], 0);
  EXPECT_FALSE(proxy.returnFun);
}

TEST_F(SigninState, TheAchievementTableReadsItsTenRowsAndOnlyItsOwnAttributes) {
  auto& proxy = AchieveProxy::getInstance();
  proxy.setAchieveList(testing::shippedTable("achievementxml"));
  const auto& list = proxy.getAchieveList();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0]->achievementId, 1001);
  EXPECT_EQ(list[0]->achievementName, "首战告捷");
  EXPECT_EQ(list[0]->description, "初次亮镖获得胜利");
  for (const auto& a : list) {
    EXPECT_EQ(a->achievementIcon, 51000001);
    EXPECT_EQ(a->difficulty, 1);
    EXPECT_EQ(a->allot, "") << "no row carries it";
    // Row 1004 takes 10 steps, 1006 and 1007 take 30, and the other rows take 1.
    const int steps = a->achievementId == 1004 ? 10 : (a->achievementId == 1006 || a->achievementId == 1007) ? 30 : 1;
    EXPECT_EQ(a->steps, steps) << a->achievementId;
    EXPECT_EQ(a->stepsType, a->achievementId == 1004 ? 1 : 0) << a->achievementId;
  }
  proxy.openList = json::array({1});
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_FALSE(proxy.openList) << "the list is the leaving player's";
}

TEST_F(SigninState, TheGiftBoxKeepsReplyOrderAndShrinksByClaims) {
  auto& gifts = GiftProxy::getInstance();
  EXPECT_FALSE(gifts.getGiftList()) << "no list before the first reply";
  // Id 5 comes twice to show that duplicates are kept and that order is the reply's, not sorted.
  // The later rows carry only an id, which is enough for a row.
  gifts.setgiftList(json::array({{{"giftId", 5}, {"title", "a"}, {"time", 0}}, {{"giftId", 3}}, {{"giftId", 5}},
                                 {{"giftId", 9}}, {{"giftId", 1}}}));
  EXPECT_EQ(giftIds(), (std::vector<int>{5, 3, 5, 9, 1}));
  gifts.setgiftList(json());
  EXPECT_EQ(giftIds().size(), 5u) << "rows absent change nothing";
  // The 5 at the front goes, and the one between 3 and 9 stays.
  gifts.deleteOneGift(5);
  EXPECT_EQ(giftIds(), (std::vector<int>{3, 5, 9, 1})) << "only the first of an id";
  // The argument lists the ids to keep, not those to delete. From 3, 5, 9, 1 the ids 5 and 9 go,
  // and 42 matches nothing and adds nothing.
  gifts.deleteGift(json::array({1, 3, 42}));
  EXPECT_EQ(giftIds(), (std::vector<int>{3, 1})) << "the kept ids in their old order";
  // Keeping no ids leaves a list that exists and is empty, which differs from having no list. The
  // assertion guards the dereference after it.
  gifts.deleteGift(json::array());
  ASSERT_TRUE(gifts.getGiftList());
  EXPECT_TRUE(gifts.getGiftList()->empty());
  gifts.setgiftList(json::array({{{"giftId", 2}}}));
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_FALSE(gifts.getGiftList()) << "the next account's box is empty until fetched";
}

}  // namespace
}  // namespace dorvane
