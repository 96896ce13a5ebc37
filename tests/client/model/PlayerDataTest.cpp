// The player's data in the model root: lookups, the line-up screens' capacity tests, removals,
// the line-up and placement blocks, and the logout that forgets the account. What each feature's
// proxy forgets at logout is checked in that feature's PlayerData<Feature>Test.cpp.

#include <gtest/gtest.h>

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/EmailProxy.h"
#include "application/model/GutProxy.h"
#include "application/model/LogoutReset.h"
#include "application/model/OpenServiceProxy.h"
#include "application/model/ShopProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/model/VitProxy.h"
#include "tests/client/model/ModelFixtures.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::freshModel;
using testing::loadShippedTables;
using testing::ownCard;
using testing::ownEquip;

using testing::PlayerData;

// Exercises the model root through the records it owns: cards and equipment are added first,
// because line-up and placement blocks name them by id, and the tests then read back the lists,
// the maps and the position fields written on the records. The logout tests dirty the model and
// proxies, then either call bowOut or dispatch its signal alone, which separates the model's own
// clearing from what each proxy does as a listener. The proxies are singletons, so a value left in
// one can reach a later test.
TEST_F(PlayerData, LookupsFindTheFirstOwnedRecord) {
  CardPtr a = ownCard(1, 100104);
  ownCard(2, 100101);
  EXPECT_EQ(model().getCard(1), a);
  EXPECT_FALSE(model().getCard(3));
  ownEquip(10, 211101);
  ownEquip(11, 221312);
  ownEquip(12, 211106);
  EXPECT_EQ(model().getEquipType(0).size(), 2u);
  // The second argument narrows the two pieces of type 0 down to one.
  EXPECT_EQ(model().getEquipType(0, 1).size(), 1u);
  EXPECT_EQ(model().getEquipType(1).size(), 1u);
  EXPECT_TRUE(model().getEquipType(2).empty());
}

// Lookups go through an index of the lists; whatever changed the lists, they answer as a search of
// the lists would: the first record of the id in list order, or none.
TEST_F(PlayerData, LookupsFollowTheListsWhateverChangedThem) {
  CardPtr a = ownCard(1, 100104);
  CardPtr b = ownCard(2, 100101);
  EXPECT_EQ(model().getCard(2), b);

  // Filled and emptied directly, to the same length.
  model().cardArray.clear();
  // The list held two records when it was last searched and holds two again below, so an index
  // that compared only lengths would still answer id 2 with the old card.
  CardPtr other = CardProxy::getInstance().getCard(100104);
  other->id = 2;
  model().cardArray.push_back(other);
  model().cardArray.push_back(a);
  EXPECT_EQ(model().getCard(2), other);
  EXPECT_EQ(model().getCard(1), a);

  // Sorted: the first of two records of one id is the one earlier in the list.
  CardPtr twin = CardProxy::getInstance().getCard(100101);
  twin->id = 1;
  model().cardArray.push_back(twin);
  EXPECT_EQ(model().getCard(1), a);
  // The order goes from other, a, twin to twin, a, other with the same records and length, so id 1
  // must now give twin.
  std::reverse(model().cardArray.begin(), model().cardArray.end());
  EXPECT_EQ(model().getCard(1), twin);

  // Removed, then a new record of the same id put: the new one.
  ASSERT_TRUE(model().removeCardById(2));
  EXPECT_FALSE(model().getCard(2));
  CardPtr again = ownCard(2, 100101);
  // The test still holds other, so the new card cannot reuse its address and the inequality really
  // means a new object.
  EXPECT_NE(again, other);
  EXPECT_EQ(model().getCard(2), again);

  // A block that carries "id" moves the record to that id.
  model().putCard(2, nlohmann::json{{"id", 7}});
  // The record is changed in place: the same object stops answering to 2 and answers to 7.
  EXPECT_FALSE(model().getCard(2));
  EXPECT_EQ(model().getCard(7), again);

  ownEquip(10, 211101);
  model().equipArray.clear();
  EXPECT_FALSE(model().getEquip(10));
  model().bowOut();
  EXPECT_FALSE(model().getCard(7));
}

TEST_F(PlayerData, TheEquipmentOfALine) {
  // With no equipment owned there is no value at all; once a piece is owned, an unused line gives
  // a value holding an empty map. Callers have to tell the two apart.
  EXPECT_FALSE(model().getTeamLineEquip(3).has_value());
  EquipPtr sword = ownEquip(10, 211101);
  auto empty = model().getTeamLineEquip(3);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());

  EquipPtr armour = ownEquip(11, 221312);
  EquipPtr other = ownEquip(12, 211104);
  // Positions start at 2: the first id in a line's list goes to position 2, the second to 3.
  model().setEquipPlacement(placement({{3, json::array({10, 11})}}));
  auto line = model().getTeamLineEquip(3);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->size(), 2u);
  EXPECT_EQ(line->at(2), sword);
  EXPECT_EQ(line->at(3), armour);
  EXPECT_EQ(model().getTeamPosEquip(3, 3), armour);
  EXPECT_FALSE(model().getTeamPosEquip(3, 4));
  // Two pieces claiming one position: the later in list order wins.
  other->layout_line = 3;
  other->layout_pos = 2;
  EXPECT_EQ(model().getTeamLineEquip(3)->at(2), other);
}

TEST_F(PlayerData, PlacingEquipmentRespectsTheWearLimit) {
  // The five-star sword may be worn once.
  EquipPtr first = ownEquip(10, 211106);
  EquipPtr second = ownEquip(11, 211106);
  ASSERT_EQ(first->haveMax, 1);
  EXPECT_TRUE(model().isCanEquipMax(second));
  model().setEquipPlacement(placement({{1, json::array({10})}}));
  // The limit counts by template, not by object: first is placed, haveMax is 1, so its unplaced
  // twin has no room left.
  EXPECT_FALSE(model().isCanEquipMax(second));
  // The piece itself counts when it is the one placed.
  EXPECT_FALSE(model().isCanEquipMax(first));
  // Twenty empty lines form a valid block that takes everything off, which frees the one allowed
  // place again.
  model().setEquipPlacement(placement({}));
  EXPECT_TRUE(model().isCanEquipMax(first));
  EXPECT_TRUE(model().isCanEquipMax(nullptr));
}

TEST_F(PlayerData, OnlyOneCopyOfACardTemplateInTheLineUp) {
  ownCard(1, 100104);
  CardPtr copy = ownCard(2, 100104);
  CardPtr other = ownCard(3, 100101);
  model().setLineUp("0,0,0,1");
  // Card 1 stands in the fourth slot. The copy has another id but the same template, and the
  // template decides.
  EXPECT_FALSE(model().isCanCard(copy));
  EXPECT_TRUE(model().isCanCard(other));
  EXPECT_TRUE(model().isCanCard(nullptr));
}

TEST_F(PlayerData, RemovalsGoByIdentityAndEmptyTheGivenList) {
  CardPtr owned = ownCard(1, 100104);
  CardPtr kept = ownCard(2, 100101);
  // This comes from the card proxy, not the model, so it never enters cardArray.
  CardPtr stranger = CardProxy::getInstance().getCard(100104);
  stranger->id = 1;  // same id, another object: not owned
  CDataModel::CardList list{owned, stranger};
  model().deleteCard(list);
  // The stranger leaves the caller's list too, although nothing owned was removed for it.
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(model().cardArray.size(), 1u);
  EXPECT_EQ(model().cardArray[0], kept);
  // Removals never lower the count of received copies.
  EXPECT_EQ(model().cardNum.at(100104), 1);

  EquipPtr piece = ownEquip(10, 211101);
  // One list may mix cards and equipment; each entry has to be removed from the list of its own
  // kind.
  CDataModel::CopyList mixed{kept, piece};
  model().deleteCardOrEquip(mixed);
  EXPECT_TRUE(mixed.empty());
  EXPECT_TRUE(model().cardArray.empty());
  EXPECT_TRUE(model().equipArray.empty());

  CardPtr again = ownCard(4, 100102);
  std::shared_ptr<BaseCardObject> asBase = again;
  model().deleteItem(asBase);
  EXPECT_TRUE(model().cardArray.empty());
  // Unlike the list removals, deleteItem leaves the caller's pointer set.
  EXPECT_TRUE(asBase);

  ownEquip(20, 221312);
  EXPECT_TRUE(model().removeEquipById(20));
  // The result tells whether a record was found, so a second removal of the same id gives false.
  EXPECT_FALSE(model().removeEquipById(20));
}

TEST_F(PlayerData, HighestLevelPerTemplate) {
  ownCard(1, 100104, {{"cardLevel", 5}});
  ownCard(2, 100104, {{"cardLevel", 9}});
  ownCard(3, 100104, {{"cardLevel", 9}});
  ownCard(4, 100101, {{"cardLevel", 2}});
  auto dic = model().getCardDic();
  EXPECT_EQ(dic.size(), 2u);
  EXPECT_EQ(dic.at(100104), 9);
  EXPECT_EQ(dic.at(100101), 2);
  ownEquip(10, 211101, {{"cardLevel", 4}});
  // The lower level comes later in the list and must not replace the 4 already found.
  ownEquip(11, 211101, {{"cardLevel", 3}});
  EXPECT_EQ(model().getEquipDic().at(211101), 4);
}

TEST_F(PlayerData, TheLineUpIsRebuiltWholeFromItsText) {
  // The line-up's total cost is written to the user record, so one is installed before any line-up
  // is set.
  UserObject& user = model().installUserObject();
  CardPtr c55 = ownCard(55, 101002);
  CardPtr c56 = ownCard(56, 100101);
  model().setLineUp("56,55");
  EXPECT_EQ(model().teamListNum, 2);
  // Zeros are empty slots and 999 is not owned, so one card counts. Slots are numbered from 1,
  // which puts card 55 at 2.
  model().setLineUp("0,55,0,999");
  EXPECT_EQ(model().teamListNum, 1);
  EXPECT_EQ(model().teamList.size(), 1u);
  EXPECT_EQ(model().teamList.at(2), c55);
  EXPECT_EQ(c55->teamIndex, 2);
  // Card 56 held slot 1 in the line-up before; a card that drops out must lose its old index.
  EXPECT_EQ(c56->teamIndex, 0);
  EXPECT_EQ(user.teamCost, c55->cardCost);
  model().setLineUp("");
  EXPECT_TRUE(model().teamList.empty());
  EXPECT_EQ(user.teamCost, 0);
  EXPECT_EQ(c55->teamIndex, 0);
}

TEST_F(PlayerData, APlacementBlockOfTheWrongLengthUnplacesEverything) {
  EquipPtr sword = ownEquip(10, 211101);
  EquipPtr armour = ownEquip(11, 221312);
  // An id may arrive as text: "11" places the armour just as the number 11 would.
  model().setEquipPlacement(placement({{1, json::array({10, "11"})}}));
  EXPECT_EQ(sword->layout_line, 1);
  EXPECT_EQ(sword->layout_pos, 2);
  EXPECT_EQ(armour->layout_pos, 3);
  const json bad[] = {placement({{1, json::array({10})}}, 19), json("10,11"), json(), json::object()};
  for (const auto& b : bad) {
    // A good block goes in before each bad one, so that there is a placement to undo every time.
    model().setEquipPlacement(placement({{1, json::array({10, 11})}}));
    model().setEquipPlacement(b);
    EXPECT_EQ(sword->layout_line, 0) << b.dump();
    EXPECT_EQ(armour->layout_pos, 0) << b.dump();
    // The twenty lines stay as empty entries here, whereas logout removes the lines themselves.
    ASSERT_EQ(model().teamEquipList.size(), 20u);
    for (const auto& [line, positions] : model().teamEquipList) EXPECT_TRUE(positions.empty()) << line;
  }
  // An id of 0 leaves its position empty; an id the player does not own changes nothing.
  model().setEquipPlacement(placement({{2, json::array({0, 99, 10})}}));
  // Ids 0 and 99 still use up positions 2 and 3, so the sword, third in the list, lands on 4.
  EXPECT_EQ(model().teamEquipList.at(2).size(), 1u);
  EXPECT_EQ(sword->layout_pos, 4);
}

TEST_F(PlayerData, TheFirstPlayerBlockInstallsTheDefaultRecord) {
  // Dropping the record first makes the next call install one instead of returning what the
  // fixture left.
  AppModelList::getInstance().cdataModel().userObject.reset();
  UserObject& user = model().installUserObject();
  EXPECT_EQ(&user, GameConfig::getInstance().initUserInfo.get());
  EXPECT_TRUE(user.isPlayerRecord());
  // A second call returns the record already in place, so references to it stay good.
  EXPECT_EQ(&model().installUserObject(), &user);
}

TEST_F(PlayerData, LogoutForgetsTheAccount) {
  GameConfig& config = GameConfig::getInstance();
  config.apiLoginPath = "http://127.0.0.1:18080/login/";
  // The two addresses differ, so the later comparison shows that logout really points the main
  // path back at the login host.
  config.apiMainPath = "http://10.0.0.7:9000/game/";
  config.tid = "token-1";
  config.accId = 42;
  config.isOpenAutoFight = true;
  config.initActivity = json{{"1", "x"}, {"3", 100}};

  UserObject& user = model().installUserObject();
  user.setObject(json{{"level", 20}, {"uId", 90001}, {"money1", 500}});
  ownCard(1, 100104);
  ownEquip(10, 211101);
  model().putPropText("101,3");
  model().setLineUp("1");
  model().setEquipPlacement(placement({{1, json::array({10})}}));
  model().tollArr[1001] = 3;
  TutorialProxy::getInstance().addDelayNewTID(6);
  UserUpgradeProxy::getInstance().isHadUserUpgrade = true;
  int chatLoggedOut = 0;
  engine::Connection hook = model().bowOutSignal.add([&] { ++chatLoggedOut; });

  model().bowOut();

  ASSERT_TRUE(model().userObject);
  EXPECT_EQ(model().userObject->level(), 0);
  // The default record carries an id of its own, so a logged-out user is recognised by 80011, not
  // by 0.
  EXPECT_EQ(model().userObject->uId, 80011);
  EXPECT_EQ(model().userObject->money1, 0);
  EXPECT_EQ(model().userObject, config.initUserInfo);
  EXPECT_TRUE(model().cardArray.empty());
  EXPECT_TRUE(model().equipArray.empty());
  EXPECT_TRUE(model().propCard.empty());
  EXPECT_TRUE(model().teamList.empty());
  EXPECT_EQ(model().teamListNum, 0);
  EXPECT_TRUE(model().teamEquipList.empty());
  EXPECT_TRUE(model().cardNum.empty());
  EXPECT_TRUE(model().tollArr.empty());
  EXPECT_EQ(config.apiMainPath, config.apiLoginPath);
  EXPECT_EQ(config.tid, "");
  EXPECT_EQ(config.accId, 0);
  EXPECT_FALSE(config.isOpenAutoFight);
  // It has to be an empty object; a null value would also report itself empty.
  EXPECT_TRUE(config.initActivity.is_object() && config.initActivity.empty());
  EXPECT_TRUE(TutorialProxy::getInstance().delayNewTIDArr.empty());
  EXPECT_FALSE(UserUpgradeProxy::getInstance().isHadUserUpgrade);
  EXPECT_EQ(chatLoggedOut, 1);

  // The next login's first player block counts as a first level again.
  model().installUserObject().setObject(json{{"level", 9}});
  // Logout put the level back to 0, so the block with level 9 counts as the first one: it queues 6
  // and 7 and is not taken for an upgrade.
  EXPECT_EQ(TutorialProxy::getInstance().delayNewTIDArr, (std::vector<int>{6, 7}));
  EXPECT_FALSE(UserUpgradeProxy::getInstance().isHadUserUpgrade);
}

TEST_F(PlayerData, ALogoutResetRunsItsOwnersDisposeAtEveryLogoutWhileItLives) {
  struct Owner {
    int disposed = 0;
    void dispose() { ++disposed; }
  } owner;
  {
    // The owner needs nothing but a dispose method, and it is declared outside the block so that
    // it outlives the reset that refers to it.
    LogoutReset reset(owner);
    model().bowOut();
    model().bowOut();
  }
  model().bowOut();
  EXPECT_EQ(owner.disposed, 2) << "twice while it lived, not after";
}

TEST_F(PlayerData, EachProxyForgetsThePlayerOnTheLogoutSignalOfItsOwn) {
  EmailProxy::getInstance().isEmail = true;
  EmailProxy::getInstance().page = 4;
  DailyLogProxy::getInstance().isDaily = true;
  OpenServiceProxy::getInstance().isNows = true;
  ShopProxy::getInstance().isGood = true;
  GutProxy::getInstance().gutData["1001"] = 1;
  TutorialProxy::getInstance().isRun = true;
  UserUpgradeProxy::getInstance().isHadUserUpgrade = true;
  VitProxy::getInstance().initVit(30);
  // One wait must be pending beforehand, or the zero after the signal would show nothing.
  ASSERT_EQ(VitProxy::getInstance().pendingWaits(), 1u);
  TollgateProxy::getInstance().toll = std::make_shared<TollgateObject>();
  TollgateProxy::getInstance().isGut = true;

  // Only the signal: the model's own bowOut names none of them.
  model().bowOutSignal.dispatch();

  EXPECT_FALSE(EmailProxy::getInstance().isEmail);
  EXPECT_EQ(EmailProxy::getInstance().page, 1);
  EXPECT_FALSE(DailyLogProxy::getInstance().isDaily);
  EXPECT_FALSE(OpenServiceProxy::getInstance().isNows);
  EXPECT_FALSE(ShopProxy::getInstance().isGood);
  EXPECT_TRUE(GutProxy::getInstance().gutData.empty());
  EXPECT_FALSE(TutorialProxy::getInstance().isRun);
  EXPECT_FALSE(UserUpgradeProxy::getInstance().isHadUserUpgrade);
  EXPECT_EQ(VitProxy::getInstance().pendingWaits(), 0u);
  EXPECT_FALSE(TollgateProxy::getInstance().toll) << "the leaving player's stage";
  EXPECT_FALSE(TollgateProxy::getInstance().isGut);
}

TEST_F(PlayerData, LogoutBeforeTheLoginHostIsKnownKeepsTheAddress) {
  GameConfig& config = GameConfig::getInstance();
  // Logout normally copies the login path over the main path; copying an empty one would leave the
  // client without an address.
  config.apiLoginPath.clear();
  config.apiMainPath = "http://127.0.0.1:18080/";
  model().bowOut();
  EXPECT_EQ(config.apiMainPath, "http://127.0.0.1:18080/");
}

}  // namespace
}  // namespace dorvane
