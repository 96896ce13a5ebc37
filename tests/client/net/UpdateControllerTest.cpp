// The reply update: what each key of an update block does to the model and what it hands to the
// parts that own it. What a feature's keys hand to its keeping hooks is checked in that feature's
// UpdateController<Feature>Test.cpp.

#include <gtest/gtest.h>

#include <string>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/model/AppModelList.h"
#include "application/model/ServerProxy.h"
#include "application/model/VitProxy.h"
#include "application/utils/connection/FontAward.h"
#include "engine/display/TextField.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// The texts waiting or moving on the floating reward text layer.
std::vector<std::string> floatingTexts() {
  std::vector<std::string> out;
  auto& layer = FontAward::getInstance();
  // Children that are not text fields are passed over, and the texts keep the child order of the
  // layer.
  for (int i = 0; i < layer.numChildren(); ++i) {
    if (auto t = std::dynamic_pointer_cast<engine::TextField>(layer.getChildAt(i))) out.push_back(t->text());
  }
  return out;
}

// Twenty lines of three empty slots, the full shape of an equipment placement; tests fill in
// single slots.
json twentyLines() { return json(std::vector<json>(20, json::array({0, 0, 0}))); }

using testing::ReplyUpdate;

TEST_F(ReplyUpdate, ATokenIsStoredAndOpensTheChat) {
  update({{"tId", "T-7"}});
  EXPECT_EQ(GameConfig::getInstance().tid, "T-7");
  EXPECT_EQ(owners->calls("openChat"), 1);
}

TEST_F(ReplyUpdate, AnIconOf0FollowsTheGender) {
  struct Case {
    json user;
    int icon;
  };
  const Case cases[] = {
      {{{"icon", 0}, {"gender", 1}}, 90000004},
      {{{"icon", 0}, {"gender", 0}}, 90000003},
      {{{"icon", 90000021}, {"gender", 1}}, 90000021},
  };
  // The player is the same throughout, so each case has to replace the icon left by the one before
  // it.
  for (const auto& c : cases) {
    update({{"user", c.user}});
    EXPECT_EQ(user().icon, c.icon) << c.user;
  }
}

TEST_F(ReplyUpdate, ThePlayerBlockRefreshesCostStaminaTutorialAndScreens) {
  update({{"user", {{"level", 11}}}});
  int refreshed = 0;
  user().reBound = [&] { ++refreshed; };
  // The call count runs on across tests, so it is read just before the update and compared as a
  // difference. The screen callback is also set after the first update, which is why only the
  // second one is counted.
  const int vitCalls = VitProxy::getInstance().initCalls();
  update({{"user", {{"level", 12}, {"currRemain", 125}, {"money2", 300}}}});
  EXPECT_EQ(user().level(), 12);
  // The block carries no cost, so 71 is derived while the player fields are applied.
  EXPECT_EQ(user().totalCost, 71);
  EXPECT_EQ(user().money2, 300);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(VitProxy::getInstance().initCalls(), vitCalls + 1);
  EXPECT_EQ(VitProxy::getInstance().lastRemain(), 125);
  EXPECT_EQ(owners->calls("updataTutorialId"), 2);
}

TEST_F(ReplyUpdate, AFullBagFloatsItsNotice) {
  update({{"user", {{"packFull", 0}}}});
  EXPECT_EQ(floatingTexts(), std::vector<std::string>{"背包已满，奖励放于礼包奖励中"});
}

TEST_F(ReplyUpdate, EquipmentBlocksAddNewPiecesAndUpdateOwnedOnes) {
  // Only piece 77 is added: 78 names an equipment id that yields no piece, and 79 has no fields at
  // all.
  update({{"equipCard",
           {{"77", {{"equipId", 211104}, {"userCardId", 77}, {"cardLevel", 1}}},
            {"78", {{"equipId", 999999}, {"userCardId", 78}}},
            {"79", nullptr}}}});
  ASSERT_EQ(model().equipArray.size(), 1u);
  auto piece = model().getEquip(77);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->equipName, "龙泉宝刀");
  EXPECT_EQ(piece->atk, 110);

  // This block names no equipment id, so the owned piece is found by its key, 77. It is changed in
  // place, which is why the pointer taken earlier shows the new values: attack 110 at level 1 plus
  // 10 for each of 4 levels is 150.
  update({{"equipCard", {{"77", {{"cardLevel", 5}}}}}});
  EXPECT_EQ(model().equipArray.size(), 1u);
  EXPECT_EQ(piece->level, 5);
  EXPECT_EQ(piece->atk, 110 + 4 * 10);
}

TEST_F(ReplyUpdate, CardBlocksAddAndCountNewCards) {
  update({{"guardCard", {{"55", {{"cardId", 100101}, {"userCardId", 55}, {"cardLevel", 3}}}}}});
  auto card = model().getCard(55);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cardName, "趟子手");
  // Health is 180 at level 1 and grows by 15 a level, so level 3 gives 210.
  EXPECT_EQ(card->hp, 180 + 2 * 15);
  // The count is kept by card id, the kind of card, and not by the id of the owned copy, 55.
  EXPECT_EQ(model().cardNum[100101], 1);
}

TEST_F(ReplyUpdate, NewFiveStarCardsAndEquipmentAreAnnouncedOnlyWhileTheChatIsUp) {
  update({{"guardCard", {{"1", {{"cardId", 101005}, {"userCardId", 1}}}}}});
  EXPECT_TRUE(owners->chatLines.empty());
  // The card is still added while the chat is down; only its announcement is skipped.
  ASSERT_NE(model().getCard(1), nullptr);

  owners->chatOk = true;
  // The name is set in an update of its own beforehand, since the announcements quote it. Its
  // angle brackets must arrive as entities, or they would be read as tags inside the font markup
  // of the line.
  update({{"user", {{"uName", "小<b>李"}}}});
  update({{"guardCard",
           {{"2", {{"cardId", 101005}, {"userCardId", 2}}}, {"3", {{"cardId", 111005}, {"userCardId", 3}}}}},
          {"equipCard",
           {{"9", {{"equipId", 211106}, {"userCardId", 9}}}, {"10", {{"equipId", 211104}, {"userCardId", 10}}}}}});
  // An update of a card already owned is no new card.
  update({{"guardCard", {{"2", {{"cardLevel", 2}}}}}});
  // Four new entries give three lines: piece 9 and both cards. Piece 10 is not announced, as the
  // second line already belongs to a card.
  ASSERT_EQ(owners->chatLines.size(), 3u);
  // Equipment comes before cards in the block's order of application.
  EXPECT_EQ(owners->chatLines[0].first,
            "/comm:8001:1:0:恭喜<font color='#00ff00'>小&lt;b&gt;李</font>"
            "获得了五星装备-<font color='#ffe60f'>屠龙刀</font>，令人羡慕不已，一统江湖指日可待！");
  EXPECT_EQ(owners->chatLines[1].first,
            "/comm:8001:1:0:恭喜<font color='#00ff00'>小&lt;b&gt;李</font>"
            "获得了五星镖师-<font color='#ffe60f'>丐帮帮主</font>，令人羡慕不已，一统江湖指日可待！");
  EXPECT_EQ(owners->chatLines[0].second, 2);
  // Sending at most one line per 5 s is the chat sender's own rule; the update asks for each.
}

TEST_F(ReplyUpdate, PropCountsAreSetAndKeptAtZero) {
  // Entries are pairs of id and count separated by semicolons. A count of 0 still leaves the item
  // in the bag, whereas the unlisted id 424242 creates nothing.
  update({{"propCard", "101,3;102,0;424242,5"}});
  ASSERT_NE(model().getItem(101), nullptr);
  EXPECT_EQ(model().getItem(101)->num, 3);
  ASSERT_NE(model().getItem(102), nullptr);
  EXPECT_EQ(model().getItem(102)->num, 0);
  EXPECT_EQ(model().getItem(424242), nullptr);
  update({{"propCard", ""}});
  EXPECT_EQ(model().getItem(101)->num, 3);
  EXPECT_EQ(model().propCard.size(), 2u);
}

TEST_F(ReplyUpdate, TheLineUpIsRebuiltFromItsSlots) {
  // The cards must be owned before the line-up names them, because the slots hold only the ids of
  // owned cards.
  update({{"guardCard",
           {{"55", {{"cardId", 101005}, {"userCardId", 55}}}, {"56", {{"cardId", 100101}, {"userCardId", 56}}}}}});
  update({{"cardList", "56,0,0"}});
  ASSERT_EQ(model().getCard(56)->teamIndex, 1);
  // Slots count from 1, so 55 in the second place gets team index 2. Card 56 is no longer named
  // and must drop back to 0, and the team cost covers card 55 alone.
  update({{"cardList", "0,55,0"}});
  EXPECT_EQ(model().teamListNum, 1);
  // The slot is checked with count first, since [] on a map would create an empty entry for a
  // missing slot.
  ASSERT_EQ(model().teamList.count(2), 1u);
  EXPECT_EQ(model().teamList[2]->id, 55);
  EXPECT_EQ(model().getCard(55)->teamIndex, 2);
  EXPECT_EQ(model().getCard(56)->teamIndex, 0);
  EXPECT_EQ(user().teamCost, 16);
}

TEST_F(ReplyUpdate, AnEquipmentPlacementOf19LinesUnplacesEveryPiece) {
  update({{"equipCard", {{"77", {{"equipId", 211104}, {"userCardId", 77}}}}}});
  json lines = twentyLines();
  lines[0] = {77, 0, 0};
  update({{"equipList", lines}});
  auto piece = model().getEquip(77);
  EXPECT_EQ(piece->layout_line, 1);
  EXPECT_EQ(piece->layout_pos, 2);

  json short19 = lines;
  // The removed row held only zeros and piece 77 is still named in the first one, so it is the
  // wrong number of lines alone that unplaces it.
  short19.erase(19);
  update({{"equipList", short19}});
  EXPECT_EQ(piece->layout_line, 0);
  EXPECT_EQ(piece->layout_pos, 0);
  EXPECT_EQ(model().getTeamPosEquip(1, 2), nullptr);
}

TEST_F(ReplyUpdate, TheServerListReachesTheServerProxy) {
  update({{"showServ", {{{"sId", 8001}, {"sName", "一区"}, {"order", 1}}}}});
  ASSERT_NE(ServerProxy::getInstance().getServerItem(8001), nullptr);
  EXPECT_EQ(ServerProxy::getInstance().getServerItem(8001)->sName, "一区");
}

TEST_F(ReplyUpdate, ActivityEntriesAreStoredByNumber) {
  update({{"activeList", {{"1", "2,1"}, {"5", 3}, {"3", 50}, {"7", "2"}, {"4", "{\"10\":0}"}}}});
  // This is a reference to the live map, so the later update shows through it: five keys at first,
  // six once key 2 arrives.
  const json& activities = GameConfig::getInstance().initActivity;
  EXPECT_EQ(activities["1"], "2,1");
  EXPECT_EQ(activities["5"], 3);
  EXPECT_EQ(activities["3"], 50);
  // Keys stay until the activities are reset at logout.
  update({{"activeList", {{"2", "x"}}}});
  EXPECT_EQ(activities.size(), 6u);
}

TEST_F(ReplyUpdate, UnlistedKeysNullValuesAndBadValuesChangeNothingElse) {
  // A value set by hand serves as a marker: it would change if one of the malformed blocks were
  // applied to the player.
  user().money2 = 40;
  update({{"unknown", 1}, {"user", nullptr}, {"maps", nullptr}});
  update(json::array({1, 2}));
  update("text");
  EXPECT_EQ(user().money2, 40);
  EXPECT_EQ(owners->calls("setOpenBright"), 0);
  EXPECT_EQ(owners->calls("updataTutorialId"), 0);

  // A value of the wrong shape stops only its own key.
  update({{"guardCard", "oops"}, {"equipList", "oops"}, {"propCard", "101,4"}, {"showServ", {{"sId", 1}}}});
  ASSERT_NE(model().getItem(101), nullptr);
  EXPECT_EQ(model().getItem(101)->num, 4);
  EXPECT_TRUE(model().cardArray.empty());
}

}  // namespace
}  // namespace dorvane
