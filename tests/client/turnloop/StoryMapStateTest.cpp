// The story-map state: the map order the server's opened maps give, the stars and the fame of a
// map, the open conditions and their text, the shared stage records, the sweep list, the saved map
// index in the login file, and the return to the map after a stage fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BrightProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/GutProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/vo/object/UserObject.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Checks the story-map state without a server: tables and server texts are fed straight into the
// map and stage proxies, and the results are read back through their getters. The two proxies work
// together, since a map's fame is counted from the stages and stars that the stage proxy holds.
// The map index is kept per player in the login file, so a player record has to be set before it
// is read or written. The last test follows the return from a stage fight through the scene
// signal.
std::shared_ptr<const engine::XmlDocument> xml(const std::string& text) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(text));
}

std::vector<int> mapIds() {
  std::vector<int> out;
  for (const auto& map : BrightProxy::getInstance().getbrightList()) out.push_back(map->mapId);
  return out;
}

json loginFile() { return AnalyzeJson::getInstance().getObject(GameConfig::getInstance().loginPath); }

class StoryMapState : public ::testing::Test {
 protected:
  void SetUp() override {
    // The logout comes first because it replaces the user record; called after player() it would
    // leave the test without one.
    AppModelList::getInstance().cdataModel().bowOut();
    BrightProxy::getInstance().setbrightList(testing::shippedTable("mapxml"));
    TollgateProxy::getInstance().settollgateList(testing::shippedTable("pointxml"));
    player(80031);
  }
  void TearDown() override {
    AppModelList::getInstance().cdataModel().bowOut();
    // The stage proxy outlives the test, so the stage and the dialogue flag set for the return
    // from a fight are cleared here.
    TollgateProxy::getInstance().toll.reset();
    TollgateProxy::getInstance().isGut = false;
  }
  static void player(int uId) {
    AppModelList::getInstance().cdataModel().userObject = std::make_shared<UserObject>(json{{"uId", uId}});
  }
  testing::FileRoots roots;
};

TEST_F(StoryMapState, OpenedMapsStandFirstInTheServersOrder) {
  std::vector<int> table;
  for (int id = 800001; id <= 800011; ++id) table.push_back(id);
  EXPECT_EQ(mapIds(), table) << "the two maps of type 1 are not offered";

  auto& bright = BrightProxy::getInstance();
  bright.setOpenBright("800003,800001");
  std::vector<int> expected{800003, 800001, 800002};
  // The order becomes 3, 1, 2, 4 and so on to 11: the opened maps stand in the server's order, and
  // the rest follow in table order.
  for (int id = 800004; id <= 800011; ++id) expected.push_back(id);
  EXPECT_EQ(mapIds(), expected);
  EXPECT_EQ(bright.bArr, (std::vector<std::string>{"800003", "800001"}));
  EXPECT_FALSE(bright.getBrightItem(800012));

  // A later update moves its maps forward; those it leaves out keep their places.
  bright.setOpenBright("800005,800012");
  expected.erase(std::find(expected.begin(), expected.end(), 800005));
  // Only 800005 moves, which gives 5, 3, 1, 2, 4, 6 and onwards. The other id, 800012, is not
  // among the offered maps and adds no entry.
  expected.insert(expected.begin(), 800005);
  EXPECT_EQ(mapIds(), expected);

}

TEST_F(StoryMapState, StarsMergeAndTheFameOfAMapCountsItsStages) {
  auto& toll = TollgateProxy::getInstance();
  auto& bright = BrightProxy::getInstance();
  // The pair holds the stars won and the most that can be won, three for each counted stage: 6
  // stages give 18.
  EXPECT_EQ(bright.getMapfame(800001), std::make_pair(0, 18)) << "six stages, none a wanted-monster entry";
  EXPECT_EQ(bright.getMapfame(800003), std::make_pair(0, 0)) << "a map without stages";

  toll.setTollArr("810101,3;810105,1");
  toll.setTollArr("810102,2;810106");
  EXPECT_EQ(toll.getTollgate(810101), 3) << "a later update keeps the stages it does not name";
  EXPECT_EQ(toll.getTollgate(810102), 2);
  EXPECT_EQ(toll.getTollgate(810106), 0) << "an entry without stars stores 0";
  EXPECT_EQ(toll.getTollgate(810103), 0) << "never reported";
  // The stars add up to 3 + 2 + 1 + 0 = 6 over both updates, while the maximum stays at 18.
  EXPECT_EQ(bright.getMapfame(800001), std::make_pair(6, 18));

  // A wanted-monster entry adds nothing, and listing a second map refills the shared records.
  toll.settollgateList(xml(R"(<points>
    <point pointId="1" mapId="7" pointType="0" pointName="甲"/>
    <point pointId="2" mapId="7" pointType="2" pointName="乙"/>
    <point pointId="3" mapId="8" pointType="0" pointName="丙"/></points>)"));
  toll.setTollArr("1,2;2,3");
  // Stage 1 brings 2 of 3 stars. Stage 2 has type 2, so its 3 stars count neither in the sum nor
  // in the maximum.
  EXPECT_EQ(bright.getMapfame(7), std::make_pair(2, 3));
  // The records are pooled and refilled by the next listing. A caller that needs a stage's values
  // for longer has to copy them out, since holding the pointer does not keep them.
  const auto first = toll.geTtollgateArr(7).front();
  toll.geTtollgateArr(8);
  EXPECT_EQ(first->pointName, "丙") << "the pooled record now holds the last map's stage";
  EXPECT_EQ(toll.geTtollgateItem(3), first);
  EXPECT_FALSE(toll.geTtollgateItem(99));
}

TEST_F(StoryMapState, OpenConditionsAndTheirText) {
  auto& toll = TollgateProxy::getInstance();
  toll.setTollArr("810103,2;810104,0");
  struct Case {
    const char* condition;
    bool open;
  };
  // Each pair names a stage and the stars it needs, and all pairs must be met. With 2 stars on
  // 810103 and none on 810104, the fifth case fails at 0 against 1, while the last passes with 0
  // against 0 and 2 against 1.
  for (const Case& c : {Case{"0", true}, Case{"", true}, Case{"810103,2", true}, Case{"810103,3", false},
                        Case{"810103,2;810104,1", false}, Case{"810104,0;810103,1", true}})
    EXPECT_EQ(toll.isOpen(c.condition), c.open) << c.condition;
  // The text lists conditions that are already met as well: 810103 has its 2 stars and still gets
  // the first line.
  EXPECT_EQ(toll.getTollOpen("寨门前哨", "810103,2;810104,1"),
            "寨门前哨开启条件:\n\n1：山神庙达到2星;\n2：溪边渡口达到1星;\n");
  EXPECT_EQ(toll.getTollOpen("X", "999999,1"), "X开启条件:\n\n1：999999达到1星;\n")
      << "a stage missing from the table is named by its id";
}

TEST_F(StoryMapState, TheSweepListPutsTheThreeRareIdsFirstAndSurvivesALateStageTable) {
  auto& toll = TollgateProxy::getInstance();
  toll.setTollgateSaoDang(xml(R"(<users>
    <user sysIndex="1" cardId="0"/><user sysIndex="2" cardId="5"/><user sysIndex="3" cardId="221312"/>
    <user sysIndex="4" cardId="7"/><user sysIndex="5" cardId="102519"/><user sysIndex="6" cardId="5"/></users>)"));
  // The entry with card 0 is dropped. 102519 stands before 221312 although the table lists it
  // later, and the others keep the table's order with the second 5 retained.
  const std::vector<int> expected{102519, 221312, 5, 7, 5};
  EXPECT_EQ(toll.getSaoDangArr(), expected);
  // At start-up the stage table waits in the keeper and is taken after the per-level table.
  TableKeeper::getInstance().keep("pointxml", {testing::shippedTable("pointxml"), std::nullopt});
  EXPECT_TRUE(toll.geTtollgateItem(810101));
  EXPECT_EQ(toll.getSaoDangArr(), expected);
}

TEST_F(StoryMapState, TheMapIndexLivesInTheLoginFileAndStaysInsideTheList) {
  auto& bright = BrightProxy::getInstance();
  EXPECT_EQ(bright.mapIdex(), 0);
  // Reading the index is enough to write it. The default of -1 tells a missing entry from a saved
  // 0.
  EXPECT_EQ(loginFile().value("80031", -1), 0) << "a player without an index gets 0, saved at once";
  bright.setMapIdex(3);
  // The index counts from 0 in the current map order, so 3 names the fourth map.
  EXPECT_EQ(bright.getFirstMap()->mapId, 800004);

  // A table that shrank: the saved index is clamped to the last map and written back.
  bright.setMapIdex(40);
  // With 11 maps the highest index is 10, so 40 leads to the last map, 800011.
  EXPECT_EQ(bright.getFirstMap()->mapId, 800011);
  EXPECT_EQ(loginFile().value("80031", -1), 10);
  bright.setMapIdex(-2);
  EXPECT_EQ(bright.getFirstMap()->mapId, 800001);
  EXPECT_EQ(loginFile().value("80031", -1), 0);

  // Logout re-arms the fetch and writes nothing: the record standing in after it is no player.
  bright.setMapIdex(2);
  // The flag is cleared by hand first; otherwise the check after the logout could pass without the
  // logout having set it.
  bright.isTrue = false;
  const json before = loginFile();
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_TRUE(bright.isTrue);
  EXPECT_EQ(loginFile(), before);
  player(80031);
  EXPECT_EQ(bright.mapIdex(), 2) << "the player finds the map again at the next login";
}

TEST_F(StoryMapState, TheFirstWinAfterTheBeforeFightDialogueReturnsWithTheStage) {
  auto& toll = TollgateProxy::getInstance();
  std::vector<Payload> opened;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { opened.push_back(p); });
  toll.toll = toll.geTtollgateItem(810101);
  toll.isGut = true;
  toll.completeFun();  // lost: 0 stars
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].value("data").is_null());
  // A lost fight leaves the flag standing, so a later first win can still return with the stage.
  EXPECT_TRUE(toll.isGut);

  toll.setTollArr("810101,1");
  toll.completeFun();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].name(), "scenes_bright_view");
  EXPECT_EQ(opened[1].value("data"), 810101);
  EXPECT_FALSE(toll.isGut);
  // The return after the first star also notes the stage in the dialogue data, under its id as
  // text.
  EXPECT_EQ(GutProxy::getInstance().gutData.value("810101", 0), 1);

  toll.isGut = true;
  toll.setTollArr("810101,2");
  toll.completeFun();
  EXPECT_TRUE(opened[2].value("data").is_null()) << "a win that lifts the stars to 2 returns without data";
  // The handler writes to a local vector and the signal outlives the test, so it has to be
  // disconnected before the vector is gone.
  c.disconnect();
}

}  // namespace
}  // namespace dorvane
