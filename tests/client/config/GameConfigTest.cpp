// The configuration's lookups on the shipped tables, the per-server rules and the build settings.

#include <gtest/gtest.h>

#include <cmath>

#include "application/GameConfig.h"
#include "application/model/TollgateProxy.h"
#include "engine/data/Xml.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using testing::shippedTable;

// Loads shipped tables into the one GameConfig instance and checks what its lookups return for ids
// that exist and ids that do not, then the screen scale factors, the settings file and the start
// values. Because that instance is shared, a table or value set by one test is still there for the
// next one in the same process. The table tests therefore load what they need first, and the scale
// and settings tests put back the stage sizes and the version address they changed.
GameConfig& config() { return GameConfig::getInstance(); }

TEST(GameConfigTables, KeysAreComparedAsTextSoALeadingZeroIsAnotherKey) {
  config().setImgXml(shippedTable("imagexml"));
  config().setErrorXml(shippedTable("errorxml"));
  // The number is turned into text and matched as a whole, so 5 asks for "5" and a key written
  // "05" is a different one.
  EXPECT_FALSE(config().getImgObj(5));
  EXPECT_FALSE(config().getErrorObj(5));

  auto head = config().getImgObj(90000003);
  ASSERT_TRUE(head);
  EXPECT_EQ((*head)["id"], 90000003);
  EXPECT_EQ((*head)["name"], "head_boy");
  EXPECT_EQ((*head)["url"], "res/texture/headImg/head_boy.png");
}

TEST(GameConfigTables, ErrorRowsGiveTheirMessage) {
  config().setErrorXml(shippedTable("errorxml"));
  auto e = config().getErrorObj(990);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->eid, 990);
  EXPECT_EQ(e->msg, "用户tid验证错误");
  EXPECT_EQ(config().getErrorObj(100006)->msg, "选择的服务器不存在角色，跳转到创建角色页面");
  EXPECT_FALSE(config().getErrorObj(123));
}

TEST(GameConfigTables, PerServerRulesComeFromTheServersRowAndAnUnknownIdKeepsThem) {
  config().setSystem(shippedTable("configxml"));
  ASSERT_TRUE(config().setSystemSever(8001));
  // Kept to compare the record's identity later, not just its values: a failed switch must leave
  // this very record in place, and a successful one must put another in its stead.
  auto rules = config().initSystemInfo;
  EXPECT_EQ(rules->configId, 8001);
  EXPECT_DOUBLE_EQ(rules->upgradeExpRate, 0.5);
  EXPECT_DOUBLE_EQ(rules->sellCoinRate, 0.1);
  EXPECT_DOUBLE_EQ(rules->fightMoneyRate, 0.1);
  EXPECT_EQ(rules->teamMax, 20);
  EXPECT_EQ(rules->cardsMax, 200);
  EXPECT_EQ(rules->vitTime, 600);
  EXPECT_EQ(rules->rankExp, "20,50,125,300,1000");
  EXPECT_EQ(rules->cardHeapNum, "1,3;10,4;15,5");
  EXPECT_EQ(rules->autoFightState, 1);
  EXPECT_DOUBLE_EQ(rules->storeGoodsStartDateLong, 1393603200000.0);

  EXPECT_FALSE(config().setSystemSever(9999));
  EXPECT_EQ(config().initSystemInfo, rules) << "an id without a row keeps the record";
  EXPECT_EQ(config().initSystemInfo->configId, 8001);

  ASSERT_TRUE(config().setSystemSever(8002));
  EXPECT_NE(config().initSystemInfo, rules) << "each server gets a new record";
  EXPECT_EQ(config().initSystemInfo->configId, 8002);
  EXPECT_EQ(config().initSystemInfo->tutorialLevelCard, "");
}

// The values the game fixes for every server area: the screens' fixed texts state some of them
// (a sweep run's 2 stamina, a stamina purchase's 20 points).
TEST(GameConfigTables, EveryServerAreaHoldsTheShippedRules) {
  config().setSystem(shippedTable("configxml"));
  for (int area : {8001, 8002, 8003}) {
    ASSERT_TRUE(config().setSystemSever(area)) << area;
    // Taken anew for each area, after the switch, because a successful setSystemSever replaces the
    // record this refers to.
    const auto& r = *config().initSystemInfo;
    // Whole numbers are widened to double so that counts and rates fit one table; values this
    // small convert exactly, and the name tells which rule failed.
    struct Value {
      const char* name;
      double got, want;
    } const values[] = {{"teamMax", double(r.teamMax), 20},
                        {"cardsMax", double(r.cardsMax), 200},
                        {"expendVitPoint", double(r.expendVitPoint), 2},
                        {"vitTime", double(r.vitTime), 600},
                        {"vitBuy", double(r.vitBuy), 20},
                        {"vitBuyAdd", double(r.vitBuyAdd), 20},
                        {"coinExpRate", double(r.coinExpRate), 50},
                        {"upgradeExpRate", r.upgradeExpRate, 0.5},
                        {"sellCoinRate", r.sellCoinRate, 0.1},
                        {"fightMoneyRate", r.fightMoneyRate, 0.1},
                        {"fightMoneyBase", double(r.fightMoneyBase), 1},
                        {"rankMatchNumMoneyRate", double(r.rankMatchNumMoneyRate), 20},
                        {"rankClearCDCost", double(r.rankClearCDCost), 20},
                        {"autoFightState", double(r.autoFightState), 1},
                        {"autoFightRank", double(r.autoFightRank), 1}};
    for (const Value& v : values) EXPECT_DOUBLE_EQ(v.got, v.want) << area << " " << v.name;
    EXPECT_EQ(r.rankExp, "20,50,125,300,1000") << area;
    EXPECT_EQ(r.cardHeapNum, "1,3;10,4;15,5") << area;
    EXPECT_EQ(r.cardFightNum, "1,3;10,3;15,3") << area;
  }
}

TEST(GameConfigTables, PerLevelRowsAndSlots) {
  config().setUserConfigXml(shippedTable("numxml"));
  auto one = config().getUserConfigObj(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->userCost, 34);
  EXPECT_EQ(one->userExp, 0);
  EXPECT_EQ(config().getUserConfigObj(2)->userExp, 50);
  EXPECT_EQ(config().getUserConfigObj(12)->userCost, 71);
  EXPECT_FALSE(config().getUserConfigObj(0));
  EXPECT_FALSE(config().getUserConfigObj(500));

  EXPECT_EQ(config().getCardSlot(1), 5);
  EXPECT_EQ(config().getCardSlot(20), 9);
  // A level without a row answers 0 slots instead of failing.
  EXPECT_EQ(config().getCardSlot(500), 0);

  struct Case {
    int slot;
    int level;
  };
  // The lookup the other way round, from a slot to a level. Slot 5 gives level 1 and slot 9 gives
  // level 20, which agrees with getCardSlot(1) being 5 and getCardSlot(20) being 9 above. Zero and
  // negative slots give level 0.
  for (const Case c : {Case{5, 1}, Case{6, 5}, Case{9, 20}, Case{0, 0}, Case{-3, 0}, Case{12, 25}})
    EXPECT_EQ(config().getLevelSlot(c.slot), c.level) << "slot " << c.slot;
}

TEST(GameConfigTables, ThePerLevelTableGoesOnToTheStageProxy) {
  auto numxml = shippedTable("numxml");
  config().setUserConfigXml(numxml);
  // Compares the pointers, so the proxy must hold the same document and not a copy with equal
  // content.
  EXPECT_EQ(TollgateProxy::getInstance().saoDangTable(), numxml);
}

TEST(GameConfigTables, ArenaVipLevelTutorialAndFightFinishRows) {
  config().setPVPArenafBgXml(shippedTable("pvpArenaxml"));
  auto arena = config().getPVPArenafBgObj(8095001);
  ASSERT_TRUE(arena);
  EXPECT_EQ(arena->arenaName, "自由切磋地图1");
  EXPECT_EQ(arena->arenaType, 1);
  EXPECT_EQ(arena->timeBgA, 30000003);
  EXPECT_EQ(arena->weather, "2,100,5;3,100,5;5,100,5;0,100,5");
  EXPECT_FALSE(config().getPVPArenafBgObj(809003));

  config().setPayVipXml(shippedTable("payVipxml"));
  // The count matches the highest level looked up below: 11 has a row, while 0 has none.
  EXPECT_EQ(config().payVipXmllength, 11);
  EXPECT_FALSE(config().getPayVipObj(0));
  auto vip = config().getPayVipObj(11);
  ASSERT_TRUE(vip);
  EXPECT_EQ(vip->vipMoney, 200000);
  EXPECT_EQ(vip->cardUpSale, 70);

  config().setLevelConfig(shippedTable("levelConfigxml"));
  EXPECT_EQ(engine::attrString(config().getLevelConfig(15), "message"), "竞技系统已经开启##卡牌栏第五栏已解锁");
  EXPECT_EQ(engine::attrString(config().getLevelConfig(5), "param"), "1,102519,1;0,990001,30000");
  EXPECT_FALSE(config().getLevelConfig(7));

  config().setTutorialConfig(shippedTable("tutorial"));
  EXPECT_EQ(config().getTXmlListLenght(), 9);
  auto t2 = config().getTutorialConfig(2);
  ASSERT_TRUE(t2);
  EXPECT_EQ(engine::countChildren(t2, "step"), 14u);
  EXPECT_FALSE(config().getTutorialConfig(10));

  config().setFightFinishConfig(shippedTable("fightFinishMessagexml"));
  EXPECT_FALSE(config().getFightFinishConfig(10)) << "ids 0 to 9 and 11 exist";
  auto finish = config().getFightFinishConfig(1);
  ASSERT_TRUE(finish);
  EXPECT_EQ((*finish)["finishId"], 1);
  EXPECT_EQ((*finish)["zhMessage"], "$1$回合内获胜");
  EXPECT_TRUE(config().getFightFinishConfig(11));
}

TEST(GameConfigTables, ATableThatDidNotParseAnswersNothing) {
  // The text ends inside a tag, so parsing fails, yet the setter is still handed a document
  // object. Lookups have to cope with that as well as with the null table below, which also brings
  // the row count back to 0.
  auto broken = std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse("<errors><error eid='1'"));
  config().setErrorXml(broken);
  EXPECT_FALSE(config().getErrorObj(1));
  config().setPayVipXml(nullptr);
  EXPECT_EQ(config().payVipXmllength, 0);
  EXPECT_FALSE(config().getPayVipObj(1));
}

TEST(GameConfigInterfaces, PathsByNameOrNothing) {
  // Holds only while nothing has set the interfaces yet, so a test that calls setHttpInterface
  // earlier in the same process would break this line.
  EXPECT_FALSE(config().getHttpInterface("login"));
  // A name listed with a null path counts as absent, just like a name that is not listed.
  config().setHttpInterface({{"login", "login"}, {"version", "version"}, {"gone", nullptr}});
  EXPECT_EQ(config().getHttpInterface("version"), "version");
  EXPECT_FALSE(config().getHttpInterface("selServer"));
  EXPECT_FALSE(config().getHttpInterface("gone"));
}

TEST(GameConfigScale, FactorsOnThreeDevices) {
  struct Case {
    int fw, fh;
    double sx, sy, cover, x, y;
  };
  // The design size is 768 by 1024 and the cover factor is the larger of the two axis factors. For
  // 720 by 1280 these are 720/768 = 0.9375 and 1280/1024 = 1.25, so the cover is 1.25. The picture
  // is then 768 * 1.25 = 960 wide, and centring it gives (720 - 960) / 2 = -120 for x.
  const Case cases[] = {
      {768, 1024, 1, 1, 1, 0, 0},
      {1536, 1536, 2, 1.5, 2, 0, -256},        // wider: cut at top and bottom
      {720, 1280, 0.9375, 1.25, 1.25, -120, 0},  // narrower: cut left and right
  };
  GameConfig& c = config();
  for (const auto& k : cases) {
    c.stageFullWidth = k.fw;
    c.stageFullHeight = k.fh;
    EXPECT_DOUBLE_EQ(c.widthFactor(), k.sx) << k.fw << "x" << k.fh;
    EXPECT_DOUBLE_EQ(c.heightFactor(), k.sy);
    EXPECT_DOUBLE_EQ(c.coverFactor(), k.cover);
    EXPECT_DOUBLE_EQ(c.coverX(), k.x);
    EXPECT_DOUBLE_EQ(c.coverY(), k.y);
    EXPECT_DOUBLE_EQ(c.gameAreaFactor(), k.sx) << "the game area follows the width";
  }
  c.stageWidth = 0;  // a broken design size from the start-up configuration
  // A width of 0 cannot be divided by, so the cover falls back on the height factor alone and the
  // offset must not become infinite or NaN.
  EXPECT_DOUBLE_EQ(c.coverFactor(), c.heightFactor());
  EXPECT_TRUE(std::isfinite(c.coverX()));
  // Puts the shared sizes back to 768 by 1024, since later tests read them from the same instance.
  c.stageWidth = 768;
  c.stageFullWidth = 768;
  c.stageFullHeight = 1024;
}

TEST(GameConfigSettings, TheSigningKeyAndVersionListComeFromTheSettingsFile) {
  testing::FileRoots roots;
  GameConfig& c = config();
  // Remembered because the instance outlives this test; the last line restores it.
  const std::string before = c.versionUrl;
  roots.app.write("config/client.json", R"({"clientKey":"0123456789abcdef0123456789abcdef","versionUrl":"https://versions.example.com:8443/list"})");
  c.loadClientSettings();
  EXPECT_EQ(c.CLIENT_KEY, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(c.versionUrl, "https://versions.example.com:8443/list");

  // In turn a scheme other than http or https, port 0, a port above 65535, an empty host and a
  // text that is no address. Each leaves the last good address in force.
  for (const char* bad : {"ftp://host/list", "http://host:0/list", "http://host:70000/x", "http:///list", "nonsense"}) {
    roots.app.write("config/client.json", std::string(R"({"clientKey":"k2","versionUrl":")") + bad + "\"}");
    c.loadClientSettings();
    EXPECT_EQ(c.versionUrl, "https://versions.example.com:8443/list") << bad;
  }
  // The key is taken on its own merits: the same files whose address was refused still replaced it
  // with k2.
  EXPECT_EQ(c.CLIENT_KEY, "k2");

  // A file that does not parse changes nothing, so the key from the previous load stays.
  roots.app.write("config/client.json", "{not json");
  c.loadClientSettings();
  EXPECT_EQ(c.CLIENT_KEY, "k2");
  c.versionUrl = before;
}

TEST(GameConfigSettings, TheBuiltSettingsFileCarriesAKey) {
  testing::FileRoots roots;
  roots.app.write("config/client.json", testing::readFile(testing::builtAppDir() / "config/client.json"));
  // Emptied first, because a key left by an earlier test would let the check pass without the
  // built file supplying one.
  config().CLIENT_KEY.clear();
  config().loadClientSettings();
  EXPECT_FALSE(config().CLIENT_KEY.empty());
}

TEST(GameConfigDefaults, ValuesBeforeAnythingSetsThem) {
  // A fresh process: this suite's other tests do not touch these.
  const GameConfig& c = config();
  EXPECT_EQ(c.mainVersion, "1.0.0");
  EXPECT_EQ(c.stageWidth, 768);
  EXPECT_EQ(c.stageHeight, 1024);
  EXPECT_EQ(c.teamMaxNum, 20);
  EXPECT_EQ(c.movieNum, 20);
  EXPECT_EQ(c.resType, ".png");
  EXPECT_EQ(c.loginPath, "bin/config/loginData.json");
  // The configuration is const here, so indexing can only read; the entry has to exist already.
  EXPECT_EQ(c.musicUrl["bg_music"], "res/sound/bg_music.mp3");
  ASSERT_TRUE(c.initUserInfo);
  EXPECT_TRUE(c.initUserInfo->isPlayerRecord()) << "the default record becomes the player's own";
  EXPECT_EQ(c.initUserInfo->level(), 0);
}

}  // namespace
}  // namespace dorvane
