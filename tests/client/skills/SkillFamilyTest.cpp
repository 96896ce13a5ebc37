// The per-skill family of types 1-7 and 9-15 on a live battle scene: the dispatch by side over
// the fourteen types, the monster's pulse and name label, the value words by c4, the own side's
// label, attack figure, digit figure and glow, the opposing side's words on their parents, and
// the cases that find nothing to show, each ending exactly once.

#include <gtest/gtest.h>

#include "application/RegisterClass.h"
#include "application/model/ActionEffectProxy.h"
#include "application/model/MCTextureProxy.h"
#include "engine/data/XmlDocument.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamily.h"
#include "engine/display/TextField.h"
#include "engine/ui/Label.h"
#include "tests/client/skills/SkillSceneSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using SkillFamily = testing::SkillScene;

// One step of the test clock. Moments are checked a frame or two after a phase should have
// changed, and durations with a tolerance of a few frames.
constexpr double kFrame = 1.0 / 60;
// Type 8 is left out because it has a dispatcher and side actions of its own.
const int kTypes[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};

// The registry finds a dispatcher by this text, so it must match the registered name exactly. For
// 7 it ends in "skill7.FightSkillAction7".
std::string dispatcherName(int n) {
  std::string name = "application.view.fight.PVE.action.skill.skill";
  name += std::to_string(n);
  name += ".FightSkillAction";
  name += std::to_string(n);
  return name;
}

// The word sprites (named "valueWord") directly under `parent`, by their text.
std::vector<std::pair<std::string, engine::DisplayObjectPtr>> words(const engine::DisplayObjectPtr& parent) {
  std::vector<std::pair<std::string, engine::DisplayObjectPtr>> out;
  auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(parent);
  if (!c) return out;
  // Only direct children are looked at, not the whole tree as a recursive search would. The tests
  // rely on this to tell which parent a word was added to.
  for (int i = 0; i < c->numChildren(); ++i) {
    auto child = c->getChildAt(i);
    if (child->name() != "valueWord") continue;
    auto holder = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(child);
    // A word sprite without a label as its first child is still listed, with an empty text, so it
    // can't slip past a check of the count.
    auto label = holder && holder->numChildren() ? std::dynamic_pointer_cast<engine::Label>(holder->getChildAt(0)) : nullptr;
    out.emplace_back(label ? label->text() : "", child);
  }
  return out;
}

// All fourteen types are combined with six player types, 84 runs in one scene. A c3 of "0" leaves
// the targets empty, so each run is only the acting side's part.
TEST_F(SkillFamily, EachTypesDispatcherBuildsTheSideActionOfItsTypeAndEndsOnce) {
  open(testing::pvpRound(), 2);
  struct Side {
    int playerType;
    int side;  // 0 own, 1 monster, 2 opposing player
  };
  for (int n : kTypes) {
    for (const Side s : {Side{-7, 2}, Side{-1, 2}, Side{3, 2}, Side{0, 0}, Side{1, 0}, Side{2, 1}}) {
      auto action = record({{"c1", "745001,1"}, {"c3", "0"}});
      // This overrides the side that `record` has set, so one entry can serve for own, monster and
      // opposing actions.
      action->playerType = s.playerType;
      int ends = 0;
      auto d = RegisterClass::getInstance().buildSkillAction(dispatcherName(n), scene, action, [&] { ++ends; });
      ASSERT_TRUE(d) << n;
      d->startAction();
      auto side = std::dynamic_pointer_cast<FightSkillFamilySideAction>(d->skillAction);
      ASSERT_TRUE(side) << n;
      // The side classes are shared by the whole family, so the class alone doesn't show the type.
      // The rule it carries does.
      EXPECT_EQ(side->rule.type, n);
      EXPECT_EQ(side->actionInfo, action) << "the same record";
      const bool own = static_cast<bool>(std::dynamic_pointer_cast<FightSkillSelfFamilyAction>(side));
      const bool monster = static_cast<bool>(std::dynamic_pointer_cast<FightSkillEnemyFamilyAction>(side));
      const bool pvp = static_cast<bool>(std::dynamic_pointer_cast<FightSkillPVPEnemyFamilyAction>(side));
      EXPECT_EQ(own, s.side == 0) << n << " side " << s.playerType;
      EXPECT_EQ(monster, s.side == 1) << n << " side " << s.playerType;
      EXPECT_EQ(pvp, s.side == 2) << n << " side " << s.playerType;
      // `delEvent` is called right after the start, while an action may still be running. It must
      // neither cancel the callback nor cause another one.
      d->delEvent();
      world.advance(3);
      EXPECT_EQ(ends, 1) << n << " side " << s.playerType << ": delEvent changed nothing, one end";
      EXPECT_TRUE(side->ended());
    }
  }
  // Without a callback the action ends silently; a side above 3 or no scene builds nothing and ends.
  auto quiet = std::make_shared<FightSkillAction7>(scene, record({{"c1", "745007,1"}}), nullptr);
  quiet->startAction();
  world.advance(3);
  // With no callback to count, the flag on the side action is the sign that it finished.
  EXPECT_TRUE(quiet->skillAction && quiet->skillAction->ended());
  int ends = 0;
  auto odd = record({{"c1", "745007,1"}});
  odd->playerType = 4;
  std::make_shared<FightSkillAction7>(scene, odd, [&] { ++ends; })->startAction();
  std::make_shared<FightSkillAction7>(std::weak_ptr<FightSceneView>(), odd, [&] { ++ends; })->startAction();
  std::make_shared<FightSkillAction7>(scene, nullptr, [&] { ++ends; })->startAction();
  // One end each for player type 4, an expired scene and a null record, all without any time
  // passing.
  EXPECT_EQ(ends, 3);
}

TEST_F(SkillFamily, AMonstersFirstStepPulsesItsPlaceAndALaterStepRaisesTheName) {
  open(testing::skillRound());
  auto place = scene->getEnemyItemInfo(7)->imgContainer;
  int ends = 0;
  auto pulse = start<FightSkillAction1>({{"c1", "745001,0"}, {"c2", 7}, {"c3", "0"}}, ends);
  world.advance(0.3);
  EXPECT_NEAR(place->scaleX(), 1.3, 0.02);
  EXPECT_NEAR(secondsUntilEnd(ends), 0.3, 2 * kFrame);
  EXPECT_FLOAT_EQ(place->scaleX(), 1);

  int later = 0;
  auto named = start<FightSkillAction1>({{"c1", "745001,1"}, {"c2", 7}, {"c3", "9"}}, later);
  auto label = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(scene->getChildByName("skillName_label"));
  ASSERT_TRUE(label);
  auto text = std::dynamic_pointer_cast<engine::Label>(label->getChildAt(0));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->textFormat().font, "nameFont");
  EXPECT_EQ(text->textFormat().size, 50);
  EXPECT_EQ(text->textFormat().color, 0x0033FFu);
  EXPECT_FLOAT_EQ(label->y(), 220);
  // The first action has ended with the place back at scale 1, so any other value here would come
  // from the second action.
  EXPECT_FLOAT_EQ(place->scaleX(), 1) << "no pulse at a later step";
  auto card = face(9);
  const float y = card->y();
  world.advance(2.0);
  // At the end of its 2 s the label has risen 120, from 220 to 100, and faded to half.
  EXPECT_NEAR(label->y(), 100, 0.5);
  EXPECT_NEAR(label->alpha(), 0.5, 0.01);
  // Two frames cover both the removal of the label and the first movement of the target, so the
  // order of the two can be checked.
  world.advance(2 * kFrame);
  EXPECT_FALSE(label->parent()) << "gone before the targets move";
  // y grows downwards, so a smaller value means that the card is on its way up.
  EXPECT_LT(card->y(), y);
  EXPECT_NEAR(secondsUntilEnd(later), 0.6, 3 * kFrame);
}

// Monster 7 acts on monster 8, so the word comes after the attacker's 0.6 s pulse. It lives for
// 0.5 s, shorter than the target's own pulse.
TEST_F(SkillFamily, TheValueWordFollowsTheSignedValueOfC4) {
  struct Case {
    const char* c4;
    const char* word;
  };
  // A leading 1 turns the sign of the second number: "1,25" gives -25 and "1,-5" gives +5. Other
  // leading numbers leave it, so "0,-40" stays -40. A third number is ignored, and a missing or
  // unreadable second one gives no word.
  const Case cases[] = {{"1,25", "atk -25"}, {"0,25", "atk +25"}, {"-1,7", "atk +7"},  {"1,-5", "atk +5"},
                        {"0,-40", "atk -40"}, {"1,5,9", "atk -5"}, {"", ""},          {"25", ""},
                        {"1,x", ""}};
  for (const Case& c : cases) {
    // Each case gets a new scene, so a word or a scale left from the case before can't be mistaken
    // for this one's.
    open(testing::skillRound());
    auto place = scene->getEnemyItemInfo(8)->imgContainer;
    int ends = 0;
    auto action = start<FightSkillAction7>({{"c1", "745007,0"}, {"c2", 7}, {"c3", "8"}, {"c4", c.c4}}, ends);
    // The attacker's pulse first; the target step begins at 0.6 s.
    world.advance(0.6 + 2 * kFrame);
    EXPECT_GT(place->scaleX(), 1.0f) << c.c4 << ": the target pulses";
    const auto shown = words(scene);
    // An empty expected word means that no sprite may appear at all, not one with an empty text.
    if (*c.word) {
      ASSERT_EQ(shown.size(), 1u) << c.c4;
      EXPECT_EQ(shown[0].first, c.word) << c.c4;
      auto word = shown[0].second;
      // The word's position is its top left corner, so half of its size is added to compare
      // centres.
      EXPECT_NEAR(word->x() + word->width() / 2, place->x() - 10, 0.5) << "centred 10 left of its target";
      EXPECT_NEAR(word->y() + word->height() / 2, place->y() - 15, 10) << "and 15 above, just rising";
      EXPECT_LT(word->y() + word->height() / 2, place->y() - 15);
      auto holder = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(word);
      auto label = std::dynamic_pointer_cast<engine::Label>(holder->getChildAt(0));
      EXPECT_EQ(label->textFormat().font, "Arial");
      EXPECT_EQ(label->textFormat().size, 30);
      EXPECT_TRUE(label->textFormat().bold);
      EXPECT_EQ(label->textFormat().color, 0xFF9900u);
      // The word is already up to two frames old here. Waiting 0.5 s less three frames stops just
      // before its end, where it is near its full height but still on its parent.
      world.advance(0.5 - 3 * kFrame);
      EXPECT_NEAR(word->y() + word->height() / 2, place->y() - 15 - 60, 3) << "rises 60 in 0.5 s";
      world.advance(2 * kFrame);
      EXPECT_FALSE(word->parent());
    } else {
      EXPECT_TRUE(shown.empty()) << c.c4;
    }
    // The word has gone after 0.5 s, but the action waits for the target's pulse of 0.6 s.
    EXPECT_EQ(ends, 0) << c.c4;
    EXPECT_GT(secondsUntilEnd(ends), 0) << c.c4;
  }
}

// The types run one after another on one scene, so each part first lets its own action end.
TEST_F(SkillFamily, TheOwnSidesLabelAttackFigureDigitFigureAndGlow) {
  open(testing::skillRound());
  // Type 9 by the player itself: the black label, lower down.
  int ends9 = 0;
  // The actor 0 is the player, who has no card to move, so type 9 shows its label even at step 0.
  auto nine = start<FightSkillAction9>({{"c1", "745009,0"}, {"c2", 0}, {"c3", "0"}}, ends9);
  auto label = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(scene->getChildByName("skillName_label"));
  ASSERT_TRUE(label);
  EXPECT_FLOAT_EQ(label->y(), 400);
  EXPECT_NEAR(label->x() + label->width() / 2, 384, 0.5);
  EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(label->getChildAt(0))->textFormat().color, 0x000000u);
  world.advance(2.0);
  // The rise is again 120, here from 400 to 280. With no targets the action ends together with the
  // label.
  EXPECT_NEAR(label->y(), 280, 0.5);
  EXPECT_NEAR(secondsUntilEnd(ends9), 0, 2 * kFrame);

  // Type 7 on an own card: the attack figure shows the card's own attack plus the last change.
  auto view = scene->getCardBoxItem(10)->handCardView;
  const int own = view->cardInfo->atk;
  // The second change must replace the first. With a card of 100 attack the figure would show 130
  // and then 120, not 150.
  for (const char* c4 : {"0,30", "0,20"}) {
    int ends = 0;
    auto seven = start<FightSkillAction7>({{"c1", "745007,0"}, {"c2", 9}, {"c3", "10"}, {"c4", c4}}, ends);
    // The acting card's hop and the target's part take 0.6 s each.
    EXPECT_NEAR(secondsUntilEnd(ends), 1.2, 3 * kFrame) << "the hop, then the target";
  }
  EXPECT_EQ(view->shownAtk(), own + 20);

  // Type 14 with -25: the digit figure grows from 0.4 at the acting card; the end at 2.0 s.
  int ends14 = 0;
  auto fourteen = start<FightSkillAction14>({{"c1", "745014,0"}, {"c2", 9}, {"c3", "10"}, {"c4", "1,25"}}, ends14);
  // The hop of card 9 fills the first 0.6 s. One frame later the figure has only begun to grow.
  world.advance(0.6 + kFrame);
  auto figure = scene->getChildByName("valueFigure");
  ASSERT_TRUE(figure);
  EXPECT_NEAR(figure->scaleX(), 0.4, 0.05);
  // The lowered attack shows on the acting card 9, although c3 names card 10.
  EXPECT_EQ(scene->getCardBoxItem(9)->handCardView->shownAtk(), scene->getCardBoxItem(9)->cardInfo->atk - 25);
  // 0.6 s have passed, so 1.4 s more bring the end to 2.0 s.
  EXPECT_NEAR(secondsUntilEnd(ends14), 1.4, 3 * kFrame);
  EXPECT_FALSE(figure->parent());

  // Type 3 at a later step with no clip to play (the shipped table has no row 13; a row of
  // effect type 0): the acting card shows nothing, no glow either.
  for (const char* table : {"", R"(<effects><effect effectId="13" effectType="0" textures="cardBasisEffect" )"
                                R"(textureId="harmEffect1" fps="22" isLoop="0" offsetX="5" offsetY="5" scale="1.25"/></effects>)"}) {
    SCOPED_TRACE(*table ? "a row of type 0" : "no row");
    // The empty entry leaves the shipped table in place, and only the other one installs a table
    // of its own.
    if (*table)
      ActionEffectProxy::getInstance().setEffectList(
          std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(table)));
    // The filter outlives an action, so it is cleared first. A glow found afterwards could then
    // only come from this run.
    face(10)->setFilter(nullptr);
    int ends3 = 0;
    auto three = start<FightSkillAction3>({{"c1", "745003,1"}, {"c2", 10}, {"c3", "0"}}, ends3);
    world.advance(1);
    EXPECT_EQ(ends3, 1);
    EXPECT_FALSE(face(10)->filter()) << "no clip played, no glow";
  }
  // The effect table is held by a singleton shared by the whole process, so the shipped one is put
  // back for the tests that follow.
  ActionEffectProxy::getInstance().setEffectList(testing::shippedTable("actionEffect"));
}

// A word is added to the parent of its target: the opponent panel for a card box, the scene for a
// monster's place. Each position is therefore measured in that parent's own coordinates.
TEST_F(SkillFamily, TheOpposingSidesWordsLieOnTheirTargetsParents) {
  open(testing::pvpRound(), 2);
  auto box = reveal(1, 100);
  // A monster beside the opposing player's cards, for the mixed target list.
  scene->fightRound->shortIDList[7] = FightDataObject::ShortIdEntry{7, 310101, 2};
  auto monster = std::make_shared<EnemyObject>();
  monster->shortId = 7;
  // The place has to stand directly on the scene, because its parent decides where the word is
  // looked for.
  monster->imgContainer = engine::Sprite::create();
  monster->imgContainer->setPosition(300, 400);
  scene->addChild(monster->imgContainer);
  scene->fightRound->enemyList.push_back(monster);

  int ends = 0;
  auto action = start<FightSkillAction12>({{"c1", "745012,1"}, {"c2", -1}, {"c3", "1;7"}, {"c4", "0,60"}}, ends);
  world.advance(2.0 + kFrame);
  const auto onPanel = words(scene->enemyInfo_panel);
  const auto onScene = words(scene);
  ASSERT_EQ(onPanel.size(), 1u);
  ASSERT_EQ(onScene.size(), 1u);
  // The box stands at 100, 80, so its word is centred at 90 and starts from 80 - 15 = 65. The
  // monster at 300 gives 290 in the same way.
  EXPECT_NEAR(onPanel[0].second->x() + onPanel[0].second->width() / 2, 90, 0.5);
  EXPECT_NEAR(onPanel[0].second->y() + onPanel[0].second->height() / 2, 65, 5) << "just rising";
  EXPECT_NEAR(onScene[0].second->x() + onScene[0].second->width() / 2, 290, 0.5);
  EXPECT_NEAR(secondsUntilEnd(ends), 0.6 - kFrame, 3 * kFrame) << "0.6 s after the target step began";

  // One short id twice: it animates twice, and the end follows both.
  int twice = 0;
  auto again = start<FightSkillAction12>({{"c1", "745012,0"}, {"c2", 1}, {"c3", "1;1"}, {"c4", "0,60"}}, twice);
  // At step 0 the actor's own box moves for 0.6 s first. The frame after that falls into the
  // target step.
  world.advance(0.6 + kFrame);
  // The repeated id isn't merged: each mention gives its own word on the same box.
  EXPECT_EQ(words(scene->enemyInfo_panel).size(), 2u);
  EXPECT_NEAR(secondsUntilEnd(twice), 0.6, 3 * kFrame);
  // Two bounces on one box at the same time must still leave it at its resting height.
  EXPECT_FLOAT_EQ(box->y(), 80);
}

// The parts follow each other: the clip, then the glow on the acting card, then the hop of the
// target. The glow is used below as the mark that the clip has played.
TEST_F(SkillFamily, AnEffectRowPlaysItsClipAtTheActingCardBeforeTheGlow) {
  // The shared clip atlas, added again after battles earlier in the process looked it up.
  world.store.addMTexture("cardBasisEffect", testing::readFile(testing::builtAppDir() / "res/mc/cardBasisEffect.xml"),
                          testing::readFile(testing::builtAppDir() / "res/mc/cardBasisEffect.png"));
  // The proxy has to point at this world's store, or the row's atlas would not be found and no
  // clip would appear.
  MCTextureProxy::getInstance().setTextureList(&world.store);
  // Row 13 (type 3's) made active with a clip that ships.
  ActionEffectProxy::getInstance().setEffectList(std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(
      R"(<effects><effect effectId="13" effectName="harmEffect1" effectType="1" textureType="1" )"
      R"(textures="cardBasisEffect" textureId="harmEffect1" fps="30" isLoop="0" playNum="1" offsetX="5" offsetY="5" scale="1"/></effects>)")));
  open(testing::skillRound());
  auto panel = face(10);
  int ends = 0;
  auto action = start<FightSkillAction3>({{"c1", "745003,1"}, {"c2", 10}, {"c3", "9"}}, ends);
  std::shared_ptr<FrameActionEffect> clip;
  // The clip is found by its class among the direct children of the scene.
  for (int i = 0; i < scene->numChildren(); ++i)
    if (auto c = std::dynamic_pointer_cast<FrameActionEffect>(scene->getChildAt(i))) clip = c;
  ASSERT_TRUE(clip) << "the clip stands on the scene";
  // The row's offset is subtracted: with offsetX 5 the clip stands 5 to the left of the card.
  EXPECT_FLOAT_EQ(clip->x(), panel->x() - 5) << "placed by the row's offsets";
  EXPECT_FALSE(panel->filter()) << "the glow comes when the clip has played";
  auto target = face(9);
  const float rest = target->y();
  bool early = false;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // The flag latches. One frame in which the target moves before the glow appears is enough
        // to set it, even if the target is back at rest later.
        early = early || (!panel->filter() && target->y() != rest);
        return panel->filter() != nullptr;
      },
      120));
  EXPECT_FALSE(early) << "the target waits for the clip";
  // A few frames give the clip time to leave the scene and the target time to start its hop.
  world.advance(3 * kFrame);
  EXPECT_FALSE(clip->parent()) << "the clip went at its end";
  EXPECT_LT(target->y(), rest) << "then the target hops";
  // Most of the hop's 0.6 s is still to come, so the action didn't end along with the clip.
  EXPECT_GT(secondsUntilEnd(ends), 0.4);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(panel->filter()) << "the glow stays after the action";
  ActionEffectProxy::getInstance().setEffectList(testing::shippedTable("actionEffect"));
}

// Every path that finds nothing to show still ends, once.
TEST_F(SkillFamily, ActionsThatFindNothingToShowEndOnce) {
  struct Case {
    const char* what;
    bool pvp;
    int type;
    // The value -9 is only a marker and is never written to the action.
    int playerType;  // -9: as the round player sets it
    json entry;
  };
  // Short id 11 is a card in no box, 42 has no record, and skill 799999 has no record. A c4 of
  // "0,0" is readable but leaves type 14 no figure to show.
  const Case cases[] = {
      {"own: a card in no box", false, 1, -9, {{"c1", "745001,0"}, {"c2", 11}, {"c3", "9"}}},
      {"own: the player's effect step has no card", false, 2, -9, {{"c1", "745002,0"}, {"c2", 0}, {"c3", "9;8"}}},
      {"own label without a skill record", false, 9, -9, {{"c1", "799999,1"}, {"c2", 0}, {"c3", "9"}}},
      {"own type 10 label without a record", false, 10, -9, {{"c1", "799999,1"}, {"c2", 0}, {"c3", "0"}}},
      {"own type 11 target without a record", false, 11, -9, {{"c1", "799999,0"}, {"c2", 9}, {"c3", "10"}, {"c4", "0,5"}}},
      {"own type 14 by the player", false, 14, -9, {{"c1", "745014,0"}, {"c2", 0}, {"c4", "0,5"}}},
      {"own type 14 with a value of 0", false, 14, -9, {{"c1", "745014,0"}, {"c2", 9}, {"c4", "0,0"}}},
      {"own: targets of no record, a card in no box", false, 7, -9, {{"c1", "745007,1"}, {"c2", 0}, {"c3", "0;-1;42;11"}}},
      {"monster not found", false, 4, 2, {{"c1", "745004,0"}, {"c2", 42}, {"c3", "7"}}},
      {"monster label without a record", false, 13, 2, {{"c1", "799999,1"}, {"c2", 7}, {"c3", "0"}}},
      {"monster without a place panel", false, 5, -9, {{"c1", "745005,0"}, {"c2", 8}, {"c3", "8"}}},
      {"opposing box not found", true, 6, -9, {{"c1", "745006,0"}, {"c2", 2}, {"c3", "3"}}},
      {"opposing skill on the player's cards", true, 15, -9, {{"c1", "745015,1"}, {"c2", -1}, {"c3", "9;10"}, {"c4", "1,5"}}},
  };
  for (const Case& c : cases) {
    open(c.pvp ? testing::pvpRound() : testing::skillRound(), c.pvp ? 2 : 1);
    // Monster 8 loses its place in every case, though only type 5 uses it as actor and target. In
    // a round without that monster the lookup gives null and nothing is changed.
    if (auto e = scene->getEnemyItemInfo(8)) e->imgContainer.reset();
    int ends = 0;
    auto action = record(c.entry);
    // With the type forced to 2, the monster's action is reached even when c2 names nobody, as
    // with 42.
    if (c.playerType != -9) action->playerType = c.playerType;
    auto d = RegisterClass::getInstance().buildSkillAction(dispatcherName(c.type), scene, action, [&] { ++ends; });
    ASSERT_TRUE(d) << c.what;
    d->startAction();
    // 3 s is longer than a 2 s label and a 0.6 s target step together, so an end that comes late
    // is counted as well.
    world.advance(3);
    EXPECT_EQ(ends, 1) << c.what;
    // A second `endAction` must leave the count at 1, since the battle would otherwise go on twice
    // for one record.
    d->endAction();
    EXPECT_EQ(ends, 1) << c.what;
  }
}

}  // namespace
}  // namespace dorvane
