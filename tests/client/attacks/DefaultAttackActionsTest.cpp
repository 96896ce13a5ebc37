// The default attacks as the round player starts them: the side each record goes to, the
// player's single and group strikes on monsters, a monster's strike on the player, the opposing
// player's strike with its revealed boxes, and an end that comes exactly once whatever the scene
// lacks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "application/RegisterClass.h"
#include "application/utils/effect/Shake.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillEnemyAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemyGroupAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemySingleAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillSelfGroupAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillSelfSingleAction0.h"
#include "engine/display/TextField.h"
#include "tests/client/attacks/AttackTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
// Plays whole default attacks from JSON records: start builds the action by its class name, the
// action hands over to a side action chosen by player type and d1, and frames run until the end
// callback raises ends. In the records c2 names the actor, c3 the target, d2 carries the first
// damage, d3 the chase damage and d4 an HP change. Results are read from the state the actions
// share through the scene: monster hp, fightRound->p2, and the cards, boxes and clips on the hub.
// The closing suites check the number display and the text parsing of FightHitShow.
const std::string kAction0 = "application.view.fight.PVE.action.skill.skill0.FightSkillAction0";

class DefaultAttacks : public ::testing::Test {
 protected:
  // buildSkillAction finds the class by its name, so the names have to be registered before a test
  // builds an action.
  void SetUp() override { RegisterClass::setRegisterClass(); }

  // Builds the record's default attack by class name, as the round player does, and starts it.
  std::shared_ptr<FightSkillBaseAction> start(const json& fields, int playerType) {
    // Held by the fixture, so the action stays alive while the test runs frames. ends is not reset
    // here; a test that starts several actions has to zero it itself.
    action = RegisterClass::getInstance().buildSkillAction(kAction0, w.hub,
                                                           w.record(fields, playerType), [this] { ++ends; });
    EXPECT_TRUE(action);
    if (action) action->startAction();
    // Read only after startAction. It is null if the class could not be built, so tests assert on
    // the result before they use it.
    return action ? action->skillAction : nullptr;
  }
  // The named descendant of the scene, or null.
  engine::DisplayObjectPtr shown(const std::string& name) const { return engine::TestDriver::findIn(w.hub, name); }

  // Declared before action and therefore destroyed after it, so the scene still exists while the
  // action is torn down.
  testing::AttackWorld w;
  std::shared_ptr<FightSkillBaseAction> action;
  int ends = 0;
};

TEST_F(DefaultAttacks, EachRecordGoesToTheSideActionOfItsActorAndTargetFlag) {
  struct Case {
    int playerType, d1;
    const std::type_info& side;
  };
  // Types 3 and -1 go to the opposing player's classes, 1 and 0 to the player's own, and 2 to the
  // monster's. A d1 of 1 selects the group class for the first two sides but makes no difference
  // for a monster.
  const Case cases[] = {
      {3, 0, typeid(FightSkillPVPEnemySingleAction0)}, {3, 1, typeid(FightSkillPVPEnemyGroupAction0)},
      {-1, 0, typeid(FightSkillPVPEnemySingleAction0)}, {1, 0, typeid(FightSkillSelfSingleAction0)},
      {0, 0, typeid(FightSkillSelfSingleAction0)},     {1, 1, typeid(FightSkillSelfGroupAction0)},
      {2, 0, typeid(FightSkillEnemyAction0)},          {2, 1, typeid(FightSkillEnemyAction0)},
  };
  for (const Case& c : cases) {
    ends = 0;
    auto side = start({{"c1", "0,0"}, {"c2", 0}, {"c3", "0"}, {"d1", c.d1}}, c.playerType);
    ASSERT_TRUE(side) << c.playerType << "/" << c.d1;
    // typeid gives the dynamic type only for a polymorphic object, not for the shared_ptr that
    // holds it, hence the reference.
    const FightSkillBaseAction& built = *side;
    EXPECT_EQ(typeid(built), c.side) << c.playerType << "/" << c.d1;
    // action remains the dispatching FightSkillAction0; the type compared above belongs to the
    // side action it holds.
    EXPECT_TRUE(std::dynamic_pointer_cast<FightSkillAction0>(action));
    w.world.advance(2);
    EXPECT_EQ(ends, 1) << c.playerType << "/" << c.d1 << ": with nothing on the scene it still ends, once";
  }
}

TEST_F(DefaultAttacks, AFirstHitThatKillsEndsTheStrikeAfterItsMovesWithoutTheChase) {
  auto monster = w.monster(5, 1000, 0);
  w.playCards({1, 2});
  // A copy of the list, so the faces can still be examined after the strike has cleared the boxes.
  const auto faces = w.hub->playedMCArr;
  auto side = start({{"c1", "0,0"}, {"c2", 1}, {"c3", "5"}, {"d1", 0}, {"d2", "5,1000"}, {"d3", "5,300"},
                     {"d4", "1,300;0,100"}},
                    1);
  auto single = std::dynamic_pointer_cast<FightSkillSelfSingleAction0>(side);
  ASSERT_TRUE(single);
  EXPECT_TRUE(w.hub->enemyInfo_panel->visible()) << "the opponent panel shows the target";
  EXPECT_EQ(w.clipsShown().size(), 2u) << "one flight per card";
  w.world.advance(0.25);
  EXPECT_FLOAT_EQ(faces[0]->alpha(), 0) << "the cards fade from the table as the clips appear";
  EXPECT_FALSE(w.hub->headCardBoxArr[0]->handCardView) << "and their boxes are cleared";
  EXPECT_FALSE(w.hub->headCardBoxArr[1]->handCardView);

  // Row 10 limits clipsAppeared to hit clips; the default of 0 would count the two flights as
  // well.
  ASSERT_TRUE(w.runWatching(4, [&] { return monster->hp == 0; }, 10));
  EXPECT_TRUE(monster->isDeath);
  EXPECT_TRUE(monster->imgContainer->visible()) << "hidden only when its number has risen";
  auto number = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(shown("fightHit_number"));
  ASSERT_TRUE(number);
  // The damage of 1000 is drawn as one child picture per character: the sign, then the digits
  // beginning with 1.
  ASSERT_GT(number->numChildren(), 1);
  EXPECT_EQ(number->getChildAt(0)->name(), "numberG0010") << "the loss style's sign first";
  EXPECT_EQ(number->getChildAt(1)->name(), "numberG0001");
  EXPECT_FLOAT_EQ(number->getChildAt(1)->x() - number->getChildAt(0)->x(), 16);
  // The checks fall 0.35, 0.45 and 0.95 s after the hit. The end comes between the first two,
  // while the number needs about 0.7 s to rise, so the action is over before the monster is
  // hidden.
  w.world.advance(0.35);
  EXPECT_EQ(ends, 0) << "the moves take 0.4 s";
  w.world.advance(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(single->hitIndex, 1) << "no chase on a dead target";
  // Flag 1 takes away and flag 0 gives back: 1000 - 300 + 100 = 800.
  EXPECT_EQ(w.hub->fightRound->p2, 800) << "d4 \"1,300;0,100\" is -200";
  EXPECT_EQ(w.clipsAppeared, 1) << "one hit clip";
  w.world.advance(0.5);
  EXPECT_FALSE(monster->imgContainer->visible());
  EXPECT_FALSE(shown("fightHit_number")) << "the number is gone";
  EXPECT_EQ(ends, 1);
}

TEST_F(DefaultAttacks, ASurvivorTakesTheChaseHitAfterASecondFlightFromWhereTheCardsStood) {
  auto monster = w.monster(5, 2000, 0);
  w.playCards({1});
  // Taken before the strike, because the second flight has to start from this place after the card
  // itself has left the table.
  const float cardX = w.hub->playedMCArr[0]->x();
  auto side = std::dynamic_pointer_cast<FightSkillSelfSingleAction0>(
      start({{"c1", "0,0"}, {"c2", 1}, {"c3", "5"}, {"d2", "5,500"}, {"d3", "7,1;5,300"}}, 1));
  ASSERT_TRUE(side);
  // Starts with the current hp and grows only when the value changes, so the list shows each step:
  // 2000 - 500 = 1500, then 1500 - 300 = 1200. In d3 the entry "7,1" names another short id and is
  // passed over.
  std::vector<int> hpSeen{monster->hp};
  ASSERT_TRUE(w.runWatching(8, [&] {
    if (monster->hp != hpSeen.back()) hpSeen.push_back(monster->hp);
    return ends > 0;
  }, 10));
  EXPECT_EQ(hpSeen, (std::vector<int>{2000, 1500, 1200}));
  EXPECT_EQ(side->hitIndex, 2);
  EXPECT_EQ(w.clipsAppeared, 2) << "two hit clips";
  EXPECT_FLOAT_EQ(side->launchList[0].x, cardX);
  EXPECT_EQ(w.hub->fightRound->p2, 1000) << "an empty d4 changes nothing";
  EXPECT_EQ(ends, 1);
}

TEST_F(DefaultAttacks, AMonstersHitAndChasePulseItTwiceAndLowerThePlayerNeverBelowZero) {
  auto monster = w.monster(7, 900, 0);
  // Chosen so that the chase overshoots: 700 - 500 = 200, and 200 - 300 stops at 0.
  w.hub->fightRound->p2 = 700;
  // Shake is a singleton that outlives this world, so the hub added here is taken out again with
  // stop and clear at the end of the test.
  Shake::instance().addItem(w.hub);
  GameConfig::getInstance().isShakeScreen = true;
  // d2 and d3 are bare numbers without a short id, since the target is the player. c2 has to match
  // the monster's short id for that monster to pulse.
  start({{"c1", "0,0"}, {"c2", 7}, {"c3", "0"}, {"d2", "500"}, {"d3", "300"}}, 2);
  std::vector<int> p2Seen{700};
  int pulses = 0;
  bool grown = false, shook = false;
  ASSERT_TRUE(w.runWatching(6, [&] {
    const bool big = monster->imgContainer->scaleX() > 1.01f;
    // Counts rising edges: a pulse is added only when the scale passes 1.01 after a frame below
    // it, so one pulse lasting many frames counts once.
    if (big && !grown) ++pulses;
    grown = big;
    // Latched, because the shaking may be over again by the time the action ends.
    shook = shook || Shake::instance().runing;
    if (w.hub->fightRound->p2 != p2Seen.back()) p2Seen.push_back(w.hub->fightRound->p2);
    return ends > 0;
  }, 10));
  EXPECT_EQ(pulses, 2);
  EXPECT_EQ(w.clipsAppeared, 2) << "two hit clips";
  EXPECT_EQ(p2Seen, (std::vector<int>{700, 200, 0}));
  EXPECT_TRUE(shook) << "the screen shakes with the setting on";
  EXPECT_FLOAT_EQ(monster->imgContainer->scaleX(), 1);
  w.world.advance(1);
  Shake::instance().stop();
  Shake::instance().clear();
  EXPECT_EQ(ends, 1);
}

TEST_F(DefaultAttacks, TheGroupStrikeHitsEveryStandingMonsterInTurnAndTheHpChangeComesLast) {
  auto a = w.monster(5, 1000, 1);
  auto b = w.monster(6, 1000, 2);
  w.playCards({1, 2, 3});
  // The resting places are taken before any shake, so that movement can be measured as a distance
  // from them.
  const float restA = a->imgContainer->x(), restB = b->imgContainer->x();
  auto side = std::dynamic_pointer_cast<FightSkillSelfGroupAction0>(
      start({{"c1", "0,0"}, {"c2", 1}, {"d1", 1}, {"d2", "5,400;6,300"}, {"d4", "1,500;0,200"}}, 1));
  ASSERT_TRUE(side);
  // The record has no c3: a group strike collects its targets from the monsters standing on the
  // scene.
  ASSERT_EQ(side->enemyList.size(), 2u);
  std::vector<std::string> order;
  float reachA = 0, reachB = 0;
  ASSERT_TRUE(w.runWatching(6, [&] {
    const float dA = a->imgContainer->x() - restA, dB = b->imgContainer->x() - restB;
    reachA = std::max(reachA, std::abs(dA));
    reachB = std::max(reachB, std::abs(dB));
    // A name is added only when it differs from the last one. Shakes that overlapped would
    // alternate and give a, b, a, b, so a plain a, b shows that the first had come to rest before
    // the second began.
    if (dA != 0 && (order.empty() || order.back() != "a")) order.push_back("a");
    if (dB != 0 && (order.empty() || order.back() != "b")) order.push_back("b");
    return ends > 0;
  }, 10));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"})) << "in list order, one after the other";
  EXPECT_FLOAT_EQ(reachA, 6);
  EXPECT_FLOAT_EQ(reachB, 6);
  EXPECT_EQ(a->hp, 600);
  EXPECT_EQ(b->hp, 700);
  // 1000 - 500 + 200 = 700.
  EXPECT_EQ(w.hub->fightRound->p2, 700) << "p2 drops by 300";
  EXPECT_EQ(w.clipsAppeared, 2) << "a hit clip on each monster";
  for (const auto& box : w.hub->headCardBoxArr) EXPECT_FALSE(box->handCardView) << "the cards left the table";
  EXPECT_EQ(ends, 1);
}

TEST_F(DefaultAttacks, AGroupStrikeThatKillsEveryMonsterTakesNoChase) {
  auto a = w.monster(5, 300, 1);
  auto b = w.monster(6, 300, 2);
  w.playCards({1});
  auto side = std::dynamic_pointer_cast<FightSkillSelfGroupAction0>(
      start({{"c1", "0,0"}, {"c2", 1}, {"d1", 1}, {"d2", "5,300;6,-900"}, {"d3", "5,1;6,1"}}, 1));
  ASSERT_TRUE(side);
  ASSERT_TRUE(w.runWatching(6, [&] { return ends > 0; }, 10));
  EXPECT_TRUE(a->isDeath && b->isDeath) << "a negative damage is a loss too";
  EXPECT_FALSE(a->imgContainer->visible());
  // d3 names both monsters, yet the index stays at 1 because nobody is left standing to chase. The
  // two clips below are one for each monster of the first strike.
  EXPECT_EQ(side->chaseIndex, 1);
  EXPECT_EQ(w.clipsAppeared, 2) << "one strike";
}

TEST_F(DefaultAttacks, AGroupChaseAfterOneOfTwoFellHitsOnlyTheSurvivorButGoesOverBoth) {
  auto a = w.monster(5, 300, 1);
  auto b = w.monster(6, 1000, 2);
  w.playCards({1, 2});
  const float restA = a->imgContainer->x();
  auto side = std::dynamic_pointer_cast<FightSkillSelfGroupAction0>(
      start({{"c1", "0,0"}, {"c2", 1}, {"d1", 1}, {"d2", "5,300;6,100"}, {"d3", "6,50"}}, 1));
  ASSERT_TRUE(side);
  bool fallenShook = false;
  ASSERT_TRUE(w.runWatching(8, [&] {
    // The container is already hidden, so only its x betrays that the chase still steps through
    // the fallen monster's place. The flag keeps what one frame saw until the end.
    if (a->isDeath && side->chaseIndex == 2 && a->imgContainer->x() != restA) fallenShook = true;
    return ends > 0;
  }, 10));
  EXPECT_EQ(side->chaseIndex, 2);
  EXPECT_EQ(w.clipsAppeared, 3) << "two hit clips, then one on the survivor";
  EXPECT_TRUE(fallenShook) << "the fallen one's hidden place still shakes";
  EXPECT_FALSE(a->imgContainer->visible());
  EXPECT_EQ(a->hp, 0);
  // 1000 - 100 in the strike and - 50 in the chase leave 850.
  EXPECT_EQ(b->hp, 850);
  EXPECT_EQ(ends, 1);
}

TEST_F(DefaultAttacks, TheOpponentsBoxesSlideOutInTurnBeforeItsFlightAndItsHpChangeShowsUnderALabel) {
  auto rival = w.opponent(3000);
  // Lowered beneath its full 3000, so that the gain of 250 in d4 has room to show.
  rival->hp = 2000;
  auto& info = *w.hub->enemyInfoView;
  for (int i = 0; i < 3; ++i) {
    auto card = CardProxy::getInstance().getCard(100104);
    auto box = std::make_shared<FightEnemyCardContainer>(w.hub, card);
    w.hub->enemyInfo_panel->addChild(box);
    // The boxes start at 20, 110 and 200.
    box->setX(20 + 90 * static_cast<float>(i));
    info.PvpPlayedMCArr.push_back(box);
  }
  // A copy, because the strike empties PvpPlayedMCArr while the test still reads the positions of
  // the boxes.
  const auto boxes = info.PvpPlayedMCArr;
  info.enemyCardNum_panel->setY(info.cardNumPointY[1]);
  auto side = std::dynamic_pointer_cast<FightSkillPVPEnemySingleAction0>(
      start({{"c1", "0,0"}, {"c2", -1}, {"c3", "0"}, {"d1", 0}, {"d2", "200"}, {"d4", "0,250"}}, -1));
  ASSERT_TRUE(side);
  w.world.advance(0.1);
  // The list is emptied only with the last box, so the first being at its goal is not enough. The
  // next check, at 0.22 s, falls just after the 0.2 s of the third.
  EXPECT_NEAR(boxes[0]->x(), -112, 0.5) << "the first leaves in 0.1 s";
  EXPECT_GT(boxes[2]->x(), -100) << "the last takes 0.2 s";
  w.world.advance(0.12);
  EXPECT_TRUE(info.PvpPlayedMCArr.empty()) << "removed when the last has gone";
  // Three boxes choose the rows for three cards, and their clips are present only after the boxes
  // have gone.
  EXPECT_EQ(w.clipsShown(), (std::vector<int>{1001, 1004, 1005}));
  w.world.advance(0.2);
  EXPECT_FLOAT_EQ(info.enemyCardNum_panel->y(), 85) << "the card counter moves up";

  std::shared_ptr<engine::TextField> label;
  ASSERT_TRUE(w.runWatching(6, [&] {
    // Caught in the first frame that shows it and then held, so its text and colour can be read
    // even after it has left the scene.
    if (!label) label = std::dynamic_pointer_cast<engine::TextField>(shown("fightHp_label"));
    return ends > 0;
  }));
  // The two fields go to different sides: d2 lowers the player, 1000 - 200 = 800, and d4 raises
  // the opponent, 2000 + 250 = 2250.
  EXPECT_EQ(w.hub->fightRound->p2, 800);
  EXPECT_EQ(rival->hp, 2250) << "the HP change goes to the opponent";
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "hp -250");
  EXPECT_EQ(label->color(), 0xFF0000u);
  EXPECT_EQ(label->fontSize(), 30);
  w.world.advance(0.3);
  EXPECT_FALSE(shown("fightHp_label")) << "it rises and goes";
  EXPECT_EQ(ends, 1);
}

TEST_F(DefaultAttacks, TheOpponentsLabelShowsZeroAndItsGroupStrikeGivesTheChangeToThePlayerWithoutALabel) {
  struct Case {
    int d1;
    std::string d4;
    int p2, rivalHp;
    const char* label;
  };
  // The damage of 100 brings p2 to 900 in each case. In the second, 3000 - 4000 stops at 0
  // although the label shows the full 4000. In the third, d4 comes off the player instead: 900 -
  // 250 = 650.
  for (const Case& c : {Case{0, "", 900, 3000, "hp -0"}, Case{0, "1,4000", 900, 0, "hp -4000"},
                        Case{1, "1,250", 650, 3000, nullptr}}) {
    // A world per case, so that p2 starts at 1000 and the opponent at 3000 every time. built is
    // declared later and is destroyed before it.
    testing::AttackWorld fresh;
    auto rival = fresh.opponent(3000);
    int done = 0;
    auto built = RegisterClass::getInstance().buildSkillAction(
        kAction0, fresh.hub,
        fresh.record({{"c2", -1}, {"d1", c.d1}, {"d2", "100"}, {"d4", c.d4}}, -1), [&] { ++done; });
    built->startAction();
    // Keeps the last text seen, as the label may be gone when the action ends. It stays empty if
    // no label appeared, which is what the null label of the group case is compared with.
    std::string text;
    ASSERT_TRUE(fresh.runWatching(5, [&] {
      if (auto l = std::dynamic_pointer_cast<engine::TextField>(engine::TestDriver::findIn(fresh.hub, "fightHp_label")))
        text = l->text();
      return done > 0;
    }));
    EXPECT_EQ(fresh.hub->fightRound->p2, c.p2) << c.d4;
    EXPECT_EQ(rival->hp, c.rivalHp) << c.d4;
    EXPECT_EQ(text, c.label ? c.label : "") << c.d4;
    // The opponent is hidden later than the end of the action, so the visibility check needs this
    // extra time.
    fresh.world.advance(0.5);
    if (c.rivalHp == 0) {
      EXPECT_TRUE(rival->isDeath && !rival->imgContainer->visible());
    }
    EXPECT_EQ(done, 1);
  }
}

TEST_F(DefaultAttacks, EveryActionEndsOnceWhateverTheSceneLacks) {
  // Flights of every distance, and a hit row whose pictures are missing.
  std::string noHitRow = "<effects>";
  // Rows 1 to 9 all get a picture that exists, so whichever distance a flight has, it finds a
  // clip; only row 10 names one that does not exist.
  for (int id = 1; id <= 9; ++id) {
    noHitRow += R"(<effect effectId=")";
    noHitRow += std::to_string(id);
    noHitRow += R"(" effectType="1" textures="cardBasisEffect" textureId="cardAtkEffect1" fps="24" scale="2"/>)";
  }
  noHitRow += R"(<effect effectId="10" effectType="1" textures="cardBasisEffect" textureId="noSuchClip" fps="30" scale="2"/>)";
  noHitRow += "</effects>";
  const char* noFlightRows =
      R"(<effects><effect effectId="10" effectType="1" textures="cardBasisEffect" textureId="harmEffect1" fps="30" scale="2"/></effects>)";
  struct Case {
    const char* what;
    json fields;
    int playerType;
    // table false swaps in the rows with the broken hit, target false leaves one dead monster and
    // no opponent, and cards lays two cards on the table. noFlights installs the table with row 10
    // alone and takes precedence over table.
    bool table, target, cards;
    bool noFlights = false;
  };
  const Case cases[] = {
      {"own strike whose hit has no pictures", {{"c2", 1}, {"c3", "5"}, {"d2", "5,10"}, {"d3", "5,10"}}, 1, false, true, true},
      {"own strike without flight rows", {{"c2", 1}, {"c3", "5"}, {"d2", "5,10"}, {"d3", "5,10"}}, 1, true, true, true, true},
      {"group strike without flight rows", {{"c2", 1}, {"d1", 1}, {"d2", "5,10"}}, 1, true, true, true, true},
      {"monster whose hit has no pictures", {{"c2", 5}, {"d2", "10"}, {"d3", "10"}}, 2, false, true, true},
      {"an unknown target", {{"c2", 1}, {"c3", "99"}, {"d2", "99,10"}, {"d3", "99,5"}}, 1, true, true, true},
      {"two targets for a single strike", {{"c2", 1}, {"c3", "5;6"}, {"d2", "5,10"}}, 1, true, true, true},
      {"an unknown attacker", {{"c2", 42}, {"d2", "10"}, {"d3", "10"}}, 2, true, true, true},
      {"no living monster", {{"c2", 1}, {"d1", 1}, {"d2", "5,10"}, {"d3", "5,10"}}, 1, true, false, true},
      {"no played card", {{"c2", 1}, {"c3", "5"}, {"d2", "5,10"}, {"d3", "5,10"}}, 1, true, true, false},
      {"no played card in a group", {{"c2", 1}, {"d1", 1}, {"d2", "5,10"}}, 1, true, true, false},
      {"no opponent and no box", {{"c2", -1}, {"d2", "10"}, {"d3", "10"}, {"d4", "1,5"}}, -1, true, false, false},
      {"the opponent's group without a box", {{"c2", -1}, {"d1", 1}, {"d2", "10"}}, -1, false, true, false},
  };
  for (const Case& c : cases) {
    testing::AttackWorld fresh;
    // Has to follow the construction of fresh, which installs the shipped table.
    if (!c.table || c.noFlights)
      ActionEffectProxy::getInstance().setEffectList(std::make_shared<engine::XmlDocument>(
          engine::XmlDocument::parse(c.noFlights ? std::string(noFlightRows) : noHitRow)));
    if (c.target) {
      fresh.monster(5, 100, 1);
      fresh.opponent(100);
    } else {
      // Marked dead as well as having 0 hp, so the scene holds a monster but no living target.
      fresh.monster(5, 0, 1)->isDeath = true;
    }
    if (c.cards) fresh.playCards({1, 2});
    int done = 0;
    auto built = RegisterClass::getInstance().buildSkillAction(kAction0, fresh.hub,
                                                               fresh.record(c.fields, c.playerType), [&] { ++done; });
    ASSERT_TRUE(built) << c.what;
    built->startAction();
    // runWatching tests the condition before its first frame, so an action that ends inside
    // startAction passes too.
    EXPECT_TRUE(fresh.runWatching(5, [&] { return done > 0; })) << c.what;
    // Goes on well past the end, so that a late tween or listener calling the end again would
    // raise done to 2.
    fresh.world.advance(3);
    EXPECT_EQ(done, 1) << c.what;
  }
}

TEST_F(DefaultAttacks, OverlappingNumbersEachFinishOnTheirOwn) {
  // Separate counters show whose callback ran; a shared one could not tell the two numbers apart.
  int first = 0, second = 0;
  auto a = FightHitShow::floatNumber(*w.hub, 120, "numberG", 18, {300, 300}, [&] { ++first; });
  w.world.advance(0.2);
  auto b = FightHitShow::floatNumber(*w.hub, -45, "numberG", 18, {300, 300}, [&] { ++second; });
  // The first number is now 0.2 + 0.55 = 0.75 s old and finished, the second only 0.55 s. Another
  // 0.2 s brings the second to 0.75 s.
  w.world.advance(0.55);
  EXPECT_EQ(first, 1) << "0.7 s after it began";
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(a->parent());
  EXPECT_TRUE(b->parent());
  w.world.advance(0.2);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(b->parent());
  w.world.advance(1);
  EXPECT_EQ(first + second, 2);
}

TEST(FightHitShowText, DamageAndHpChangeTextsReadAsTheServerWritesThem) {
  EXPECT_EQ(FightHitShow::sumHpChange("1,300;0,100"), -200);
  EXPECT_EQ(FightHitShow::sumHpChange("1,500;0,200"), -300);
  EXPECT_EQ(FightHitShow::sumHpChange(""), 0);
  // "7" has no value and is skipped, "2,x" counts 0, "-1,40" adds 40 and "1,5,9" takes away 5, its
  // third part being ignored: 40 - 5 = 35.
  EXPECT_EQ(FightHitShow::sumHpChange("7;2,x;-1,40;1,5,9"), 35) << "short entries count nothing, text reads 0";
  const auto d2 = FightHitShow::entries("4,120;5,300;5,9;");
  EXPECT_EQ(d2.size(), 3u);
  // Short id 5 occurs twice, and the later 9 is neither added nor preferred. An id that is not
  // listed gives 0, as the next check shows.
  EXPECT_EQ(FightHitShow::entryValue(d2, 5), 300) << "the first entry naming the short id";
  EXPECT_EQ(FightHitShow::entryValue(d2, 6), 0);
  EXPECT_EQ(FightHitShow::toInt("x"), 0);
}

// A strike's hit points are read in place from its "flag,value" entries: the same entries and
// sums as the list of them gives.
TEST(FightHitShowEntries, HitPointChangesSumTheirEntriesWithLossesNegative) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
    int sum;
  };
  // A flag above 0 makes the value a loss, while 0 or -1 makes it a gain: -30 + 5 - 7 = -32 in the
  // fifth case. Empty pieces vanish from the list, but malformed ones such as "bad" stay in it and
  // add nothing. In the last case the sum would leave the range of int and is held at -2147483647.
  const Case cases[] = {
      {"", {}, 0},
      {";;", {}, 0},
      {"1,30", {"1,30"}, -30},
      {"0,20", {"0,20"}, 20},
      {"1,30;0,5;;2,7,extra", {"1,30", "0,5", "2,7,extra"}, -32},
      {"bad;1;0,4;", {"bad", "1", "0,4"}, 4},
      {"1,x;-1,6", {"1,x", "-1,6"}, 6},
      {"1,2147483647;1,2147483647", {"1,2147483647", "1,2147483647"}, -2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FightHitShow::entries(c.text), c.entries) << c.text;
    EXPECT_EQ(FightHitShow::sumHpChange(c.text), c.sum) << c.text;
  }
}

}  // namespace
}  // namespace dorvane
