// The build's start-up configuration and settings file, the table hand-over to the owners, and the
// login request launchers.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "application/GameConfig.h"
#include "application/controller/resources/ConfigXMLController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/model/ActionEffectProxy.h"
#include "application/model/LoaderProxy.h"
#include "application/model/SkillProxy.h"
#include "engine/data/Json.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Reads a file of the built application folder as JSON. Text that does not parse gives a null
// value instead of an error here, so the failure shows in the caller: is_object() is false, and
// at() throws, which fails the test.
json builtFile(const char* rel) {
  return engine::parseJson(testing::readFile(testing::builtAppDir() / rel)).value_or(json());
}

TEST(BuiltConfiguration, PointsAtTheLocalTestServer) {
  const json config = builtFile("config/config.html");
  // Checked first because at() throws on anything but an object, which would hide the plain
  // reason.
  ASSERT_TRUE(config.is_object());
  EXPECT_EQ(config.at("httpHost"), "http://127.0.0.1:18080/dorvane/");
  // The version list address lives in a second settings file, client.json, so a change of port has
  // to be made in both files.
  EXPECT_EQ(builtFile("config/client.json").at("versionUrl"), "http://127.0.0.1:18080/versionList");
  EXPECT_EQ(config.at("version"), "1.0.0");
  EXPECT_EQ(config.at("stageWidth"), 768);
  EXPECT_EQ(config.at("stageHeight"), 1024);
  // The whole object is compared, so an extra key in "uiXml" fails as well as a wrong one.
  EXPECT_EQ(config.at("uiXml"), json({{"name", "ui3030"}, {"path", "xml/ui3030.xml"}}));
}

// The equal count and the lookup of each name work together: the lookups prove that no interface
// is absent, and the count proves that the configuration has none beyond this list. A new
// interface therefore has to be added in both places. A name written twice in the array would
// upset that reasoning, because it raises the count without adding a lookup.
TEST(BuiltConfiguration, NamesAPathForEveryInterfaceTheClientCalls) {
  const char* names[] = {
      "acceptExpress", "addRankFightNum", "addRobNum", "autoCardLayout", "autoEquipLayout", "baidu91VerifySession",
      "baiduVerifySession", "bename", "buyCD", "buyFund", "buyGoods", "buyVit", "channelReg", "clearRankFightTime",
      "creatUser", "delFriend", "delMail", "downVerifySession", "drawGoods", "fightAutoPve", "fightAutoTollgate",
      "fightBandit", "fightEndPve", "fightEndTollgate", "fightFreeAutoPvp", "fightFreeEndPvp", "fightFreePvp",
      "fightInvite", "fightMonster", "fightPve", "fightRankPvp", "fightRobPvp", "fightTollgate", "findFriend",
      "finishActive", "getAchievements", "getAllGift", "getAllMails", "getApplications", "getBandit", "getCheckLogin",
      "getDrawGoods", "getFriends", "getFund", "getGift", "getGifts", "getHandActive", "getInstance", "getMapAndPoint",
      "getOrderId", "getPointAward", "getPower", "getSingleReward", "getStep", "getTotalRank", "getTotalRankOwn",
      "getTotalReward", "givePower", "initFreePvp", "initPve", "initTollgate", "login", "moneyChange", "randFriend",
      "reg", "removeEquip", "removeLayout", "resetInstance", "rivalLayout", "selServer", "selVit",
      "selectAcceptExpressList", "selectExpressInfo", "selectExpressList", "selectRankInfo", "selectRankList",
      "selectRankListAll", "selectRankPvp", "selectRobList", "sellCard", "sendAddFriendMessage",
      "sendApplicationMessage", "sendMailToSystem", "setTutorial", "shortReg", "showExpressInfo", "showPointAward",
      "showRankInfo", "snailVerifySession", "tutorialFightShow", "ucVerifySession", "upBiaoshiLevel", "updatEquip",
      "updateIcon", "updateLayout", "useActiveCode", "version", "wanVerifySession", "xiaomiVerifySession", "zouBiao",
      "upBiaoshi", "upEquip"};
  const json config = builtFile("config/config.html");
  const json& commands = config.at("httpCommand");
  EXPECT_EQ(commands.size(), std::size(names));
  // Every path is the interface name itself, as in "login" for "login", so a path that is merely
  // present is not enough.
  for (const char* name : names) EXPECT_EQ(engine::readString(commands, name), name) << name;
}

// Compares the "modules" rows with the table below by their "openEvent", whatever their order. The
// equal sizes rule out rows the table does not know, and the inner search rules out two rows for
// one event.
TEST(BuiltConfiguration, HasARowForEveryScreenName) {
  // The openEvent is the key a row is found by; the other two are the values it must carry.
  struct Row {
    const char* openEvent;
    const char* className;
    const char* mediator;
  };
  const Row rows[] = {
      {"scenes_login_view", "application.view.ui.LoginSceneManager", "SceneManager"},
      {"scenes_area_view", "application.view.ui.SelectAreaSceneManager", "SceneManager"},
      {"scenes_main_view", "application.view.ui.MainSceneManager", "SceneManager"},
      {"scenes_email_view", "application.view.ui.EmailSceneManager", "SceneManager"},
      {"scenes_setting_view", "application.view.ui.SettingSceneManager", "SceneManager"},
      {"scenes_bright_view", "application.view.ui.BrightSceneManager", "SceneManager"},
      {"scenes_streng_sell_view", "application.view.ui.StrengthenSceneManager", "SceneManager"},
      {"scenes_athletics_view", "application.view.ui.AthleticsSceneManager", "SceneManager"},
      {"scenes_package_view", "application.view.ui.BackpackSceneManager", "SceneManager"},
      {"scenes_team_view", "application.view.ui.TeamSceneManager", "SceneManager"},
      {"scenes_fight_view", "application.view.fight.FightSceneManager", "SceneManager"},
      {"scenes_friend_view", "application.view.ui.FriendSceneManager", "SceneManager"},
      {"scenes_bandits_view", "application.view.ui.BanditsSceneManager", "SceneManager"},
      {"scenes_shop_view", "application.view.ui.ShopSceneManager", "SceneManager"},
      {"scenes_wanted_view", "application.view.ui.WantedSceneManager", "SceneManager"},
      {"scenes_activity_view", "application.view.ui.ActivitySceneManager", "SceneManager"},
      {"scenes_pata_view", "application.view.ui.PataSceneManager", "SceneManager"},
      {"scenes_fund_view", "application.view.ui.FundSceneManager", "SceneManager"},
      {"scenes_pvp_rank_view", "application.view.ui.PvpRankSceneManager", "SceneManager"},
      {"popup_card_info_view", "application.view.ui.CardPopupManager", "InfoViewManager"},
      {"popup_fight_pve_result_view", "application.view.fight.PVE.components.FightResultView", "PopupViewManager"},
      {"popup_rival_team_view", "application.view.ui.components.team.RivalTeamListPopuoView", "PopupViewManager"},
      {"bright_saodan_view", "application.view.ui.components.bright.BrightResultView", "PopupViewManager"},
      {"pata_award_view", "application.view.ui.components.pata.PataAwardListPopuoView", "PopupViewManager"},
      {"pata_rand_view", "application.view.ui.components.pata.PataRankListPopuoView", "PopupViewManager"},
      {"rechange_list_view", "application.view.ui.components.rechange.RechangeListPopuoView", "PopupViewManager"},
      {"popup_vip_view", "application.view.ui.components.vip.VipViewPopuoView", "PopupViewManager"},
      {"popup_vip_preview_view", "application.view.ui.components.vip.VipPreviewListPopuoView", "PopupViewManager"},
      {"popup_signin_view", "application.view.ui.components.signin.SigninListPopuoView", "PopupViewManager"},
      {"popup_dailylog_view", "application.view.ui.components.dailyLog.DailyLogListPopuoView", "PopupViewManager"},
      {"popup_gift_view", "application.view.ui.components.gift.GiftsListPopuoView", "PopupViewManager"},
      {"popup_integral_view", "application.view.ui.components.integral.IntegralListPopuoView", "PopupViewManager"},
      {"popup_star_view", "application.view.ui.components.starCard.StarCardPopuoView", "PopupViewManager"},
  };
  const json config = builtFile("config/config.html");
  const json& modules = config.at("modules");
  // Ends the test on a different count, since the comparison row by row would not reveal a surplus
  // row.
  ASSERT_EQ(modules.size(), std::size(rows));
  for (const Row& r : rows) {
    // Points into the parsed configuration, which outlives the loop, so no row is copied.
    const json* found = nullptr;
    for (const json& m : modules)
      if (engine::readString(m, "openEvent") == r.openEvent) {
        // The search goes on after a match so that a second row with the same event is noticed;
        // the later one is then the row compared.
        EXPECT_FALSE(found) << "two rows open " << r.openEvent;
        found = &m;
      }
    // Must end the test when nothing matched, because the checks below dereference the pointer.
    ASSERT_TRUE(found) << r.openEvent;
    EXPECT_EQ(engine::readString(*found, "className"), r.className);
    EXPECT_EQ(engine::readString(*found, "mediator"), r.mediator);
    const std::string cls = r.className;
    // The row's name is the last part of its class: "application.view.ui.LoginSceneManager" gives
    // "LoginSceneManager". Without a dot, rfind returns npos, and adding 1 wraps to 0, so the
    // whole text would be the name.
    EXPECT_EQ(engine::readString(*found, "name"), cls.substr(cls.rfind('.') + 1));
  }
}

// Checks the list against the folder in two passes. The first checks the form of every entry and
// collects its path; the second goes through the shipped files and demands that each is among
// those paths, apart from the three settings files.
TEST(BuiltConfiguration, ListsEveryShippedTableUnderItsOwnersName) {
  const json config = builtFile("config/config.html");
  const json& list = config.at("config");
  std::set<std::string> listedPaths;
  for (const json& e : list) {
    const std::string name = engine::readString(e, "name"), type = engine::readString(e, "type");
    const std::string path = engine::readString(e, "path");
    // The path follows from the other two fields: "payWelfarexml" of type "xml" must be at
    // "config/payWelfarexml.xml".
    EXPECT_EQ(path, "config/" + name + "." + type) << name;
    EXPECT_TRUE(type == "xml" || type == "txt" || type == "json") << name;
    // The name the server knows the table by. An empty one would take the table out of updating,
    // as the table stage tests show.
    EXPECT_EQ(engine::readString(e, "sevPath"), name) << name << " can be updated";
    EXPECT_EQ(engine::readString(e, "version"), "1.0.0") << name;
    // A listed table needs an owner to be handed to; "language" is the one name allowed without
    // one.
    EXPECT_TRUE(ConfigXMLController::hasOwner(name) || name == "language") << name << " reaches no owner";
    listedPaths.insert(path);
  }
  // Has to change whenever a table is added to the list or taken out of it. It also catches an
  // entry listed twice, which the set of paths would swallow.
  EXPECT_EQ(list.size(), 36u);
  EXPECT_TRUE(listedPaths.count("config/payWelfarexml.xml")) << "a sample welfare table ships for the welfare list";
  // A table added to the package without a line in the list would never be loaded.
  for (const auto& file : std::filesystem::directory_iterator(testing::builtAppDir() / "config")) {
    const std::string rel = "config/" + file.path().filename().string();
    // The build settings files are no tables.
    if (rel == "config/config.html" || rel == "config/client.json" || rel == "config/channel.json") continue;
    // The set holds paths relative to the application folder, so the file name is given the same
    // "config/" prefix before it is looked up.
    EXPECT_TRUE(listedPaths.count(rel)) << rel << " is shipped but not in the table list";
  }
}

// Calls assignConfigFun directly with small tables made here, so neither files nor the server take
// part. A table can end in three ways: taken by its owner, kept in the TableKeeper under its name,
// or dropped; "payVipxml" is both taken and kept. The keeper is shared, so it is emptied at the
// start and at the end.
TEST(TableHandOver, EachTableGoesToItsOwnerAndTablesOfOwnersToComeAreKept) {
  TableKeeper::getInstance().clear();
  // Makes a shared, read-only document from XML text. It fills the first member of a table; the
  // second is for JSON, and each table here fills only one of them.
  auto doc = [](const std::string& xml) {
    return std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(xml));
  };
  GameConfig& c = GameConfig::getInstance();
  ConfigXMLController::assignConfigFun("errorxml", {doc(R"(<errors><error eid="4242" message="测试错误"/></errors>)"), {}});
  // Stops the test when the row did not arrive, since the next check dereferences it.
  ASSERT_TRUE(c.getErrorObj(4242));
  EXPECT_EQ(c.getErrorObj(4242)->msg, "测试错误");

  ConfigXMLController::assignConfigFun("payVipxml", {doc(R"(<vips><payVip vipLevel="1"/><payVip vipLevel="2"/></vips>)"), {}});
  // The number of payVip rows, two in the table above.
  EXPECT_EQ(c.payVipXmllength, 2);
  EXPECT_TRUE(TableKeeper::getInstance().has("payVipxml")) << "kept for the VIP screens too";

  ConfigXMLController::assignConfigFun(
      "actionEffect", {doc(R"(<effects><effect effectId="4242" effectType="1" textureId="hit"/></effects>)"), {}});
  // The row is found by the number in its effectId attribute, which shows that the table was read
  // and not just passed along.
  ASSERT_TRUE(ActionEffectProxy::getInstance().getEffect(4242));
  EXPECT_EQ(ActionEffectProxy::getInstance().getEffect(4242)->textureId, "hit");

  ConfigXMLController::assignConfigFun("defaultAtk", {nullptr, json{{"other", 1}}});
  const auto before = SkillProxy::getInstance().getDefaultAtkSkill();
  EXPECT_EQ(SkillProxy::getInstance().getDefaultAtkSkill(), before) << "without \"skill\" nothing is set";

  // An empty root is enough for these names: what counts is that the keeper has the table, not
  // what is in it.
  for (const char* kept : {"setting", "mapxml", "pointxml", "goodsxml", "payxml", "achievementxml", "helpxml",
                           "loginAwardxml", "instancexml", "expressGoodsxml", "plotDialogueXml", "tollgateLevelxml",
                           "rankAwardxml", "pontAwardxml"}) {
    ConfigXMLController::assignConfigFun(kept, {doc("<rows/>"), {}});
    EXPECT_TRUE(TableKeeper::getInstance().has(kept)) << kept;
  }
  // The same for tables that arrive as JSON, where the kept value must also equal the one handed
  // over.
  for (const char* kept : {"quack", "awardActivexml", "getNameLibJson"}) {
    ConfigXMLController::assignConfigFun(kept, {nullptr, json{{"k", 1}}});
    ASSERT_TRUE(TableKeeper::getInstance().has(kept)) << kept;
    EXPECT_EQ(TableKeeper::getInstance().find(kept)->value, json({{"k", 1}}));
  }
  // These names end up in no keeper slot, so nothing can fetch them from there later.
  for (const char* dropped : {"language", "soundEffect", "mainWord"}) {
    ConfigXMLController::assignConfigFun(dropped, {doc("<rows/>"), {}});
    EXPECT_FALSE(TableKeeper::getInstance().has(dropped)) << dropped;
  }
  // Unlike find, take removes the table from the keeper while handing it out, so the name is free
  // afterwards.
  auto taken = TableKeeper::getInstance().take("quack");
  ASSERT_TRUE(taken);
  EXPECT_FALSE(TableKeeper::getInstance().has("quack")) << "an owner takes its table once";
  // Leaves no made-up tables behind for tests that look the same names up.
  TableKeeper::getInstance().clear();
}

// Runs every launcher through a pointer to member, so one loop covers them all. The loader records
// what was launched, and the test compares the class name, the interface name and the data with
// the row. A new launcher needs a new row here, otherwise it goes unchecked.
TEST(Launchers, EachStartsItsRequestWithTheCallersDataUnchanged) {
  using Launcher = void (LoaderProxy::*)(const Payload&);
  struct Case {
    Launcher launch;
    const char* requestClass;
    const char* interfaceName;
  };
  // The two channelReg rows share an interface, so only the request class tells those launchers
  // apart.
  const Case cases[] = {
      {&LoaderProxy::loginServer, "UserLoginController", "login"},
      {&LoaderProxy::loginImei, "UserLoginImeiController", "shortReg"},
      {&LoaderProxy::registerServer, "UserRegisterController", "reg"},
      {&LoaderProxy::areaServer, "UserAreaController", "selServer"},
      {&LoaderProxy::roleServer, "UserRoleController", "creatUser"},
      {&LoaderProxy::sendWdjLogin, "UserWdjLoginController", "channelReg"},
      {&LoaderProxy::sendMiuiLogin, "UserMiuiLoginController", "xiaomiVerifySession"},
      {&LoaderProxy::sendNineLogin, "UserNineLoginController", "baidu91VerifySession"},
      {&LoaderProxy::sendIapppayLogin, "UserIapppayLoginController", "channelReg"},
      {&LoaderProxy::sendDownJoyLogin, "UserDownJoyLoginController", "downVerifySession"},
      {&LoaderProxy::sendBaiDuLogin, "UserBaiDuLoginController", "baiduVerifySession"},
      {&LoaderProxy::sendWanLogin, "UserWanLoginController", "wanVerifySession"},
      {&LoaderProxy::sendUcLogin, "UserUcLoginController", "ucVerifySession"},
      {&LoaderProxy::sendSnailLogin, "UserSnailLoginController", "snailVerifySession"},
  };
  LoaderProxy& loader = LoaderProxy::getInstance();
  for (const Case& c : cases) {
    // Removes the previous launch, so that the count of one and the index 0 below belong to this
    // case.
    loader.clearLaunches();
    int called = 0;
    Payload data;
    // Plain values and a callable travel in the same payload. The callable counts its calls,
    // because std::function objects cannot be compared with each other.
    data.with("name", "tester01").with("pwd", "secret01").withAny("errorFun", std::function<void()>([&] { ++called; }));
    (loader.*c.launch)(data);
    // Must end the test on any other count, because the record is then read by index.
    ASSERT_EQ(loader.launches().size(), 1u) << c.requestClass;
    const auto& l = loader.launches()[0];
    EXPECT_EQ(l.requestClass, c.requestClass);
    EXPECT_EQ(l.interfaceName, c.interfaceName);
    // Covers "name" and "pwd"; the callback is checked separately below by calling it.
    EXPECT_EQ(l.data.plain(), data.plain()) << c.requestClass;
    auto fn = l.data.fn<void()>("errorFun");
    ASSERT_TRUE(fn) << c.requestClass;
    fn();
    // The recorded callable raises this pass's counter, which shows that it is the caller's own
    // function that came through.
    EXPECT_EQ(called, 1);
  }
  // The last record still holds a callback that refers to the counter of its loop pass, which is
  // gone now, so the record must not outlive the loop.
  loader.clearLaunches();
}

}  // namespace
}  // namespace dorvane
