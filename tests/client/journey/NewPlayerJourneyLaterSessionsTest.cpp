// The new player's later sessions: in the activity hall the first practice of 练武, the level-5
// pack and a drink; a ten-sweep that meets a bandit, whose cool-down is cleared with ingots before
// it is fought; then the rest of the first map won through to the second, each stage at the
// difficulty that opens the next, the equipment tutorial that the level brings, and the second
// map's wanted stage and last stages. Each credit is checked where the player sees it: the fight's
// result, the map's heads-up panel and the hall's status bar.

#include <chrono>
#include <thread>

#include "application/model/OpenServiceProxy.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/activity/ActivitySceneManager.h"
#include "application/view/ui/components/activity/DrinkingActivityPopuoView.h"
#include "application/view/ui/components/activity/GameActivityListItemClass.h"
#include "application/view/ui/components/activity/GameActivityListPopuoView.h"
#include "application/view/ui/components/activity/LevelActivityListItemClass.h"
#include "application/view/ui/components/activity/LevelActivityListPopuoView.h"
#include "application/view/ui/components/activity/NowActivityPopuoView.h"
#include "application/view/ui/components/activity/NowView.h"
#include "application/view/ui/components/bandits/BanditsSceneManager.h"
#include "application/view/ui/components/wanted/WantedFightPopuoView.h"
#include "application/view/ui/components/wanted/WantedPopuoView.h"
#include "application/view/ui/components/wanted/WantedSceneManager.h"
#include "engine/ui/List.h"
#include "tests/client/journey/NewPlayerJourney.h"

namespace dorvane::journey {
namespace {

template <class Scene>
std::shared_ptr<Scene> sceneOf() {
  auto app = GameConfig::getInstance().appView.lock();
  return app && app->sceneView ? std::dynamic_pointer_cast<Scene>(app->sceneView->baseSprite) : nullptr;
}

// What the hall's status bar shows, digits only.
long long shownNumber(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? -1 : std::stoll(digits);
}

// The activity hall's panel of that class, once it shows.
template <class View>
std::shared_ptr<View> activityPanel(engine::TestDriver& driver) {
  std::shared_ptr<View> view;
  driver.runUntil(
      [&] {
        auto hall = sceneOf<ActivitySceneManager>();
        view = hall ? std::dynamic_pointer_cast<View>(hall->panel()) : nullptr;
        return view != nullptr && !GameConfig::getInstance().isRequestServer;
      },
      900, 15);
  driver.runFrames(30);
  return view;
}

std::shared_ptr<GameActivityListItemClass> activityIcon(int activityImg) {
  auto hall = sceneOf<ActivitySceneManager>();
  auto bar = hall ? std::dynamic_pointer_cast<GameActivityListPopuoView>(hall->tabBar()) : nullptr;
  if (!bar || !bar->list()) return nullptr;
  for (const auto& r : bar->list()->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<GameActivityListItemClass>(r); row && row->activityImg() == activityImg) return row;
  return nullptr;
}

}  // namespace

TEST_F(NewPlayerJourney, ThenItTrainsClaimsItsLevelPackDrinksAndFightsABanditMetOnATenSweep) {
  ASSERT_NO_FATAL_FAILURE(takeOver("level-five"));
  ASSERT_GE(player()->level(), 5);
  const long long silverAtLogin = player()->money2, ingotsAtLogin = player()->money1;
  const long long expAtLogin = player()->exp;

  // The activity hall from the hall's 活动 button opens on 练武: the first point of five waits.
  ASSERT_TRUE(world.driver.tap(world.driver.find("activity_btn")));
  auto training = activityPanel<NowActivityPopuoView>(world.driver);
  ASSERT_TRUE(training) << "the activity hall opens on 练武";
  ASSERT_EQ(training->track()->points().size(), 5u) << "a new role's five points";
  ASSERT_TRUE(training->track()->glowShown()) << "the first point is there to open";
  expectReadable("practice", sceneOf<ActivitySceneManager>());
  const std::size_t pieces = AppModelList::getInstance().cdataModel().equipArray.size();
  ASSERT_TRUE(world.driver.tap(training->track()->glow()));
  ASSERT_TRUE(world.driver.runUntil([&] { return training->track()->pointPicture(0) == "hong_Image"; }, 600, 10))
      << "the first point opened";
  world.driver.runFrames(60);
  EXPECT_EQ(AppModelList::getInstance().cdataModel().equipArray.size(), pieces + 1) << "the practice's piece is in the bag";

  // 等级礼包: the level-5 pack is there to take; its silver and ingots are paid.
  auto packsIcon = activityIcon(1005);
  ASSERT_TRUE(packsIcon);
  EXPECT_TRUE(packsIcon->dot()) << "a pack to take";
  ASSERT_TRUE(world.driver.tap(packsIcon->icon()));
  auto packs = activityPanel<LevelActivityListPopuoView>(world.driver);
  ASSERT_TRUE(packs) << "the level packs";
  expectReadable("level packs", sceneOf<ActivitySceneManager>());
  auto first = std::dynamic_pointer_cast<LevelActivityListItemClass>(packs->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(first && first->pack());
  ASSERT_EQ(first->pack()->level, 5);
  EXPECT_EQ(first->shownTitle(), "第5级礼包");
  ASSERT_FALSE(first->claimGrey()) << "level 5 reached";
  long long packSilver = 0, packIngots = 0;
  for (const auto& award : first->pack()->papram) {
    if (engine::asInt(award[0], -1) != 0) continue;
    const long long id = engine::asInt64(award[1], 0), count = engine::asInt64(award[2], 0);
    if (id == 990001) packSilver += count;
    if (id == 990002) packIngots += count;
  }
  ASSERT_GT(packSilver, 0) << "the pack shows silver";
  const long long silverBeforePack = player()->money2, ingotsBeforePack = player()->money1;
  ASSERT_TRUE(world.driver.tap(control(first->itemPanel, "get_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return player()->money2 != silverBeforePack; }, 600, 10))
      << "the pack's pay; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  world.driver.runFrames(40);
  EXPECT_EQ(player()->money2, silverBeforePack + packSilver) << "the pack's silver";
  EXPECT_EQ(player()->money1, ingotsBeforePack + packIngots) << "the pack's ingots";
  auto next = std::dynamic_pointer_cast<LevelActivityListItemClass>(packs->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(next && next->pack());
  EXPECT_EQ(next->pack()->level, 10) << "the taken pack leaves the list";
  EXPECT_TRUE(next->claimGrey()) << "level 10 is not reached";

  // A drink for the ten-sweep's stamina, from the bar's second page.
  auto bar = std::dynamic_pointer_cast<GameActivityListPopuoView>(sceneOf<ActivitySceneManager>()->tabBar());
  ASSERT_TRUE(bar && world.driver.tap(bar->rightButton()));
  world.driver.runFrames(40);
  auto drinkIcon = activityIcon(1002);
  ASSERT_TRUE(drinkIcon && world.driver.tap(drinkIcon->icon()));
  auto drinking = activityPanel<DrinkingActivityPopuoView>(world.driver);
  ASSERT_TRUE(drinking);
  const int vitBeforeDrink = player()->currVit;
  // A player whose stamina a meal has filled drinks another day: no stamina is lost over the cap.
  if (vitBeforeDrink + drinking->staminaPerDrink() <= player()->vit) {
    ASSERT_TRUE(world.driver.tap(world.driver.find("drinking_btn")));
    ASSERT_TRUE(world.driver.runUntil([&] { return player()->currVit > vitBeforeDrink; }, 600, 10)) << "the drink";
    EXPECT_EQ(player()->currVit, vitBeforeDrink + drinking->staminaPerDrink());
    ASSERT_TRUE(world.driver.runUntil(
        [&] { return !prompts.seen.empty() && prompts.seen.back().content == DrinkingActivityPopuoView::kDrunk; }, 300, 10));
    ASSERT_TRUE(tapPromptButton("ok_btn"));
  }

  // Back in the hall, the status bar shows the pack's silver and ingots and the drink's stamina.
  ASSERT_NO_FATAL_FAILURE(backToHall());
  EXPECT_EQ(shownNumber(statusText("coin_txt")), silverAtLogin + packSilver) << "silver on the status bar";
  EXPECT_EQ(shownNumber(statusText("gold_txt")), ingotsAtLogin + packIngots) << "ingots on the status bar";
  EXPECT_EQ(statusText("vit_txt"), std::to_string(player()->currVit) + "/" + std::to_string(player()->vit))
      << "stamina on the status bar";

  // A ten-sweep of the first stage, won at 普通 in the first session, meets a bandit.
  ASSERT_NO_FATAL_FAILURE(openMapOf(810101));
  ASSERT_NO_FATAL_FAILURE(staminaFor(10)) << "the ten-sweep's stamina";
  ASSERT_TRUE(world.driver.tap(stageNode(810101)->picture()));
  ASSERT_TRUE(world.driver.runUntil([&] { return stagePopup() && stagePopup()->panel(); }, 300, 10)) << "the stage popup";
  world.driver.runFrames(30);
  auto sweepBtn = stagePopup()->sweepButton(1);
  ASSERT_TRUE(sweepBtn && sweepBtn->visible());
  ASSERT_TRUE(world.driver.tap(sweepBtn));
  ASSERT_TRUE(world.driver.runUntil([&] { return sweepPopup() && sweepPopup()->panel(); }, 300, 10)) << "the sweep popup";
  world.driver.runFrames(30);
  const long long silverBeforeSweep = player()->money2, expBeforeSweep = player()->exp;
  ASSERT_TRUE(world.driver.tap(control(sweepPopup()->panel(), "saodang_btn"))) << "十次扫荡";
  std::shared_ptr<BrightResultView> swept;
  ASSERT_TRUE(world.driver.runUntil([&] { return (swept = sweepResult()) != nullptr; }, 600, 10)) << "the sweep's result";
  world.driver.runFrames(40);
  const auto sweepFigure = [&](const char* panel) {
    auto t = std::dynamic_pointer_cast<TText>(control(swept->panel(), std::string(panel) + "/num_txt"));
    return t ? shownNumber(t->text()) : -1;
  };
  const long long sweepSilver = sweepFigure("frCoin_panel"), sweepExp = sweepFigure("frExp_panel");
  EXPECT_EQ(player()->money2, silverBeforeSweep + sweepSilver) << "the ten runs' silver";
  EXPECT_EQ(player()->exp, expBeforeSweep + sweepExp) << "the ten runs' experience";
  if (endLevelUpShow()) world.driver.runFrames(20);
  if (sweepResult()) {
    ASSERT_TRUE(world.driver.tap(control(sweepResult()->panel(), "resultOK_btn")));
  }
  world.driver.runFrames(30);

  // The met bandit: its level, its HP, an hour to flee and the ten minutes of cool-down.
  std::shared_ptr<RandomBanditsPopuoView> bandit;
  ASSERT_TRUE(world.driver.runUntil([&] { return (bandit = shownOf<RandomBanditsPopuoView>(world.driver.stage())) != nullptr; }, 600, 10))
      << "the bandit met";
  world.driver.runFrames(30);
  const auto banditText = [&](const char* name) {
    auto t = std::dynamic_pointer_cast<TText>(control(bandit, name));
    return t ? t->text() : std::string("<no ") + name + ">";
  };
  EXPECT_EQ(banditText("hp_txt"), "280/280");
  EXPECT_EQ(banditText("state_txt"), "后逃走");
  const std::string flee = banditText("fleeTime_txt");
  EXPECT_TRUE(flee == "01:00:00" || flee.rfind("00:59:", 0) == 0) << "an hour to flee: " << flee;
  EXPECT_EQ(bandit->coolDown().count() / 60, 9) << "the sweep's ten minutes of cool-down";
  expectReadable("bandit met on a sweep", bandit);

  // 战斗 waits for the cool-down; 邀请好友 does not.
  const auto side = [&](const char* name) { return control(CommonButtonView::getInstance(), name); };
  std::size_t asked = prompts.seen.size();
  ASSERT_TRUE(world.driver.tap(side("fighting_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return prompts.seen.size() > asked; }, 120, 5));
  EXPECT_EQ(prompts.seen.back().content, "冷却时间还未结束");
  ASSERT_TRUE(tapPromptButton("ok_btn"));
  asked = prompts.seen.size();
  ASSERT_TRUE(world.driver.tap(side("invitefriendcombat_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("fightInvite") == 1; }, 300, 10)) << "the invitation";
  ASSERT_TRUE(world.driver.runUntil([] { return !GameConfig::getInstance().isRequestServer; }, 300, 10));
  world.driver.runFrames(20);
  EXPECT_EQ(prompts.seen.size(), asked) << "the invitation is taken: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);

  // 清除: the price the prompt asks is what is paid. The server's clock runs on real time: a
  // second of it has passed, as on the screen, so both count under ten minutes.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  world.driver.runFrames(70);
  asked = prompts.seen.size();
  ASSERT_TRUE(world.driver.tap(control(bandit, "time_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return prompts.seen.size() > asked; }, 120, 5)) << "the clearing's price";
  const std::string ask = prompts.seen.back().content;
  const std::string mark = "#FFCC00'>";
  ASSERT_NE(ask.find(mark), std::string::npos) << ask;
  const long long price = std::stoll(ask.substr(ask.find(mark) + mark.size()));
  const long long ingotsBeforeClear = player()->money1;
  ASSERT_TRUE(tapPromptButton("ok_btn"));
  ASSERT_TRUE(world.driver.runUntil([&] { return bandit->coolDown().count() == 0; }, 600, 10))
      << "the cool-down cleared; last prompt: " << prompts.seen.back().content;
  EXPECT_EQ(player()->money1, ingotsBeforeClear - price) << "the price asked";
  EXPECT_EQ(banditText("time_txt"), "00:00");

  // 战斗: the battle, its result, and the bandit's screen again with the HP it lost.
  const long long expBeforeBandit = player()->exp;
  ASSERT_TRUE(world.driver.tap(side("fighting_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() != nullptr; }, 1200, 20))
      << "the bandit's battle; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  ASSERT_TRUE(world.driver.runUntil([&] { return result() && result()->panel(); }, 3000, 30)) << "the battle's result";
  world.driver.runFrames(60);
  expectReadable("bandit battle result", result());
  const long long banditExp = resultFigure("frExp_panel/num_txt");
  EXPECT_GT(banditExp, 0) << "the result shows the fight's experience";
  EXPECT_EQ(resultFigure("frCoin_panel/num_txt"), 0) << "silver only for the catch";
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return (bandit = shownOf<RandomBanditsPopuoView>(world.driver.stage())) != nullptr; }, 900, 15))
      << "back on the bandit's screen";
  world.driver.runFrames(30);
  EXPECT_EQ(banditText("hp_txt"), "240/280") << "the HP the fight took carries over";
  EXPECT_EQ(player()->exp, expBeforeBandit + banditExp) << "the fight's experience is paid";
  endLevelUpShow();
  ASSERT_TRUE(world.driver.tap(side("return2_btn")));
  ASSERT_TRUE(world.driver.runUntil(mapShown, 1200, 20)) << "返回 leads to the story map";

  // The hall's status bar: the sweep's silver, and the experience of all.
  ASSERT_NO_FATAL_FAILURE(backToHall());
  EXPECT_EQ(shownNumber(statusText("coin_txt")), silverAtLogin + packSilver + sweepSilver) << "silver on the status bar";
  EXPECT_EQ(shownNumber(statusText("gold_txt")), ingotsAtLogin + packIngots - price - staminaIngots) << "ingots on the status bar";
  EXPECT_EQ(player()->exp, expAtLogin + sweepExp + banditExp);
  EXPECT_EQ(statusText("exp_txt"), experienceText()) << "experience on the status bar";
  ASSERT_NO_FATAL_FAILURE(handOver("bandit"));
}

TEST_F(NewPlayerJourney, ThenItWinsTheRestOfTheFirstMapAndOpensTheSecond) {
  ASSERT_NO_FATAL_FAILURE(takeOver("bandit"));
  // The line-up's HP as its screen adds it up is the HP the next battle gives the player.
  auto lineUpBtn = bottomButton("mainLineUp_btn");
  ASSERT_TRUE(lineUpBtn && world.driver.tap(lineUpBtn));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.findAs<TeamListPopuoView>("TeamListPopuoView") != nullptr; }, 600, 10))
      << "the line-up screen";
  world.driver.runFrames(30);
  auto teamHp = world.driver.findAs<TText>("TeamListPopuoView/teamTop_panel/hp_txt");
  ASSERT_TRUE(teamHp) << "the line-up's HP";
  lineUpHp = teamHp->text();
  ASSERT_EQ(lineUpHp.rfind("HP:", 0), 0u) << lineUpHp;
  // 山神庙 at 困难 opens 寨门前哨, which opens 黑风寨, which opens the second map.
  for (const auto& [point, difficulty] : {std::pair{810103, 2}, {810105, 1}, {810106, 1}})
    ASSERT_NO_FATAL_FAILURE(winStage(point, difficulty));
  EXPECT_TRUE(lineUpHp.empty()) << "a battle was fought with the line-up's HP";
  ASSERT_NO_FATAL_FAILURE(openMapOf(810201));
  EXPECT_EQ(mapScene()->tolltageView()->mapId(), 800002);
  EXPECT_TRUE(stageNode(810201)->open()) << "黑风寨 opened the second map";
  EXPECT_FALSE(stageNode(810202)->open());
  expectReadable("second map", mapScene());
  ASSERT_NO_FATAL_FAILURE(winStage(810201, 1));
  ASSERT_NO_FATAL_FAILURE(handOver("second-map"));
}

TEST_F(NewPlayerJourney, ThenOnTheSecondMapItWinsTheBrokenBridgeAtHardAndFollowsTheEquipmentTutorial) {
  ASSERT_NO_FATAL_FAILURE(takeOver("second-map"));
  // 断桥 at 困难 opens 古寺; the level it brings opens the equipment's strengthening.
  for (const auto& [point, difficulty] : {std::pair{810202, 1}, {810203, 1}, {810203, 2}})
    ASSERT_NO_FATAL_FAILURE(winStage(point, difficulty));
  EXPECT_GE(player()->level(), 8);
  const auto& done = TutorialProxy::getInstance().pastTutorialArr;
  EXPECT_NE(std::find(done.begin(), done.end(), 7), done.end()) << "the equipment tutorial counts as done";
  EXPECT_TRUE(stageNode(810205)->open()) << "古寺 is open";
  ASSERT_NO_FATAL_FAILURE(handOver("broken-bridge"));
}

TEST_F(NewPlayerJourney, ThenItChasesTheWantedStageOfTheSecondMapAndWinsItsLastStages) {
  ASSERT_NO_FATAL_FAILURE(takeOver("broken-bridge"));
  // The wanted stage: its poster, the chase walked to a monster, the monster fought, back.
  ASSERT_NO_FATAL_FAILURE(openMapOf(810204));
  ASSERT_TRUE(stageNode(810204)->open());
  ASSERT_TRUE(world.driver.tap(stageNode(810204)->picture()));
  std::shared_ptr<WantedPopuoView> poster;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        auto s = sceneOf<WantedSceneManager>();
        poster = s ? std::dynamic_pointer_cast<WantedPopuoView>(s->view()) : nullptr;
        return poster && poster->picture() && !GameConfig::getInstance().isRequestServer;
      },
      900, 15))
      << "the wanted poster";
  world.driver.runFrames(30);
  expectReadable("wanted stage", poster);
  const auto side = [&](const char* name) { return control(CommonButtonView::getInstance(), name); };
  ASSERT_TRUE(world.driver.tap(side("arrest_btn")));
  std::shared_ptr<WantedFightPopuoView> chase;
  const auto chaseShown = [&] {
    auto s = sceneOf<WantedSceneManager>();
    chase = s ? std::dynamic_pointer_cast<WantedFightPopuoView>(s->view()) : nullptr;
    return chase && !GameConfig::getInstance().isRequestServer;
  };
  ASSERT_TRUE(world.driver.runUntil(chaseShown, 900, 15)) << "the chase";
  for (int step = 0; step < 6 && !chase->encounter(); ++step) {
    const int before = chase->step().value("currStep", 0);
    ASSERT_TRUE(world.driver.tap(side("go_btn")));
    ASSERT_TRUE(world.driver.runUntil([&] { return chase->step().value("currStep", 0) > before && !chase->locked(); }, 1200, 20))
        << "step " << before + 1;
  }
  ASSERT_TRUE(chase->encounter()) << "a monster blocks the road";
  expectReadable("wanted chase", chase);
  const long long silverBeforeWanted = player()->money2, expBeforeWanted = player()->exp;
  ASSERT_TRUE(world.driver.tap(side("fighting_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return result() && result()->panel(); }, 3000, 30)) << "the wanted fight's result";
  world.driver.runFrames(60);
  const long long wantedSilver = resultFigure("frCoin_panel/num_txt"), wantedExp = resultFigure("frExp_panel/num_txt");
  EXPECT_GT(wantedSilver + wantedExp, 0) << "the result shows what the fight gives";
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
  ASSERT_TRUE(world.driver.runUntil(chaseShown, 1200, 20)) << "back on the chase";
  EXPECT_EQ(player()->money2, silverBeforeWanted + wantedSilver) << "the shown silver is paid";
  EXPECT_EQ(player()->exp, expBeforeWanted + wantedExp) << "the shown experience is paid";
  ASSERT_TRUE(world.driver.tap(side("return2_btn")));
  world.driver.runFrames(30);
  if (!mapShown()) {
    ASSERT_TRUE(world.driver.runUntil([&] { return sceneOf<WantedSceneManager>() && sceneOf<WantedSceneManager>()->view(); }, 600, 10));
    world.driver.runFrames(30);
    ASSERT_TRUE(world.driver.tap(side("return2_btn"))) << "the poster's 返回";
  }
  ASSERT_TRUE(world.driver.runUntil(mapShown, 1200, 20)) << "back on the story map";

  // 古寺, which 断桥's second star opened, and 落霞寨 after it.
  for (const auto& [point, difficulty] : {std::pair{810205, 1}, {810206, 1}})
    ASSERT_NO_FATAL_FAILURE(winStage(point, difficulty));

  // The hall's status bar shows what the player holds.
  ASSERT_NO_FATAL_FAILURE(backToHall());
  EXPECT_EQ(shownNumber(statusText("coin_txt")), player()->money2) << "silver on the status bar";
  EXPECT_EQ(statusText("exp_txt"), experienceText()) << "experience on the status bar";
}


}  // namespace dorvane::journey
