// Strengthening, breakthrough and selling reached as a player reaches them, against the local
// test server in-process: the hall's bottom bar opens the backpack, the first hero row's
// strengthen button opens the hero strengthening screen, two spares are chosen in the material
// chooser and the server raises the hero's level; a hero with spares of its name breaks through;
// the backpack's sell button sells two spares. A process of its own: the bottom bar lives for the
// process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/backpack/CardListItemClass.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/view/ui/components/backpack/SellListItemClass.h"
#include "application/view/ui/components/backpack/EquipListItemClass.h"
#include "application/view/ui/components/backpack/SellPopuoView.h"
#include "application/view/ui/components/backpack/SellSelectPopuoView.h"
#include "application/view/ui/components/strengthen/StrengDataListItemClass.h"
#include "application/view/ui/components/strengthen/StrengDataListPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenBreakListItemClass.h"
#include "application/view/ui/components/strengthen/StrengthenBreakPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenEquipPopuoView.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Digits grouped by three, as a number text shows them.
std::string grouped(long long v) {
  // Counts from the right: a comma goes before digit i when the digits still to come, digit i
  // included, are a multiple of three. 1234567 gives "1,234,567". The i > 0 test keeps 123456 from
  // starting with a comma. Expects a value of zero or more, since a minus sign would count as a
  // digit.
  std::string digits = std::to_string(v), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Steps the tests share: entering the hall, opening the backpack and a hero's strengthening
// screen, and reading back what the screens show and what the server logged. The helpers return
// null or a marker text instead of asserting, except shot, so the test decides where to stop.
class StrengthenEndToEnd : public testing::LiveHallFixture {
 protected:
  bool enterHall() { return testing::enterHallAs(world, entry, "veteran01", "secret03"); }
  // Taps the bar's button at its place on the stage, so the opening goes through touch handling
  // and not a direct call. Null when the bar has no such button or when the view and its list do
  // not come up in time.
  std::shared_ptr<BackpackListPopuoView> openBackpack() {
    std::shared_ptr<CueBtnView> backpackBtn;
    for (const auto& b : BottomManager::getInstance().buttons())
      if (b->name() == "mianBackpack_btn") backpackBtn = b;
    if (!backpackBtn) return nullptr;
    // The pivot taken through localToGlobal is the point of the stage where the button is placed,
    // whatever its parents' offsets and scales.
    const auto at = backpackBtn->localToGlobal({backpackBtn->pivotX(), backpackBtn->pivotY()});
    world.driver.tapAt(at.x, at.y);
    std::shared_ptr<BackpackListPopuoView> backpack;
    if (!world.driver.runUntil(
            [&] { return (backpack = world.driver.findAs<BackpackListPopuoView>("BackpackListPopuoView")) && backpack->list(); },
            600, 10))
      return nullptr;
    // A few more frames after the list exists, before callers ask it for rows and texts.
    world.driver.runFrames(5);
    return backpack;
  }
  // Requests of one name in the order they were logged. Tests clear the log just before the action
  // they check, so index 0 is the first request that action caused.
  std::vector<testserver::LoggedRequest> sent(const char* name) const {
    std::vector<testserver::LoggedRequest> out;
    for (const auto& r : world.server.requests())
      if (r.name == name) out.push_back(r);
    return out;
  }
  // Two frames are run first, so that changes made just before the call are drawn. The ASSERT
  // leaves this helper and not the calling test, which goes on with the failure recorded. Setting
  // DORVANE_KEEP_SHOTS to whatever value keeps the picture.
  void shot(const char* file) {
    world.driver.runFrames(2);
    const auto path = dorvane::testing::tempShot(file);
    ASSERT_TRUE(world.driver.screenshot(path.string()));
    if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(path);
  }
  std::string text(const std::string& path) const {
    // A control that is not found yields a marker with its path, so a failed comparison names the
    // missing control instead of crashing on a null pointer.
    auto t = world.driver.findAs<TText>(path);
    return t ? t->text() : "<missing " + path + ">";
  }

  // The hero strengthening screen once its slots are built; null when it does not open.
  std::shared_ptr<StrengthenCardPopuoView> heroScreen() {
    std::shared_ptr<StrengthenCardPopuoView> screen;
    const bool open = world.driver.runUntil(
        [&] {
          // The slots are part of the condition because the view can be found before they are
          // built, and callers index slots()[0] straight away.
          return (screen = world.driver.findAs<StrengthenCardPopuoView>("StrengthenCardPopuoView")) &&
                 !screen->slots().empty();
        },
        600, 10);
    // On a timeout `screen` may still hold a view without slots, so the result of the wait
    // decides, not the pointer.
    return open ? screen : nullptr;
  }
  // The first hero of the backpack (the line-up comes first), and its strengthening screen.
  std::pair<CardPtr, std::shared_ptr<StrengthenCardPopuoView>> strengthenFirstHero() {
    auto backpack = openBackpack();
    // A null renderer or one of another class both end as a null row, and the pair comes back
    // empty. The pair's second part can be null on its own when the screen does not open, so
    // callers check both.
    auto row = backpack ? std::dynamic_pointer_cast<CardListItemClass>(backpack->list()->listPanel->rendererFor(0)) : nullptr;
    if (!row || !row->record()) return {};
    // The record is copied before the tap, so the hero returned does not depend on what happens to
    // the row once the screen changes.
    const CardPtr hero = row->record();
    row->view()->tapStrengthen();
    return {hero, heroScreen()};
  }

  // Filled when the fixture is built, so anew for each test. A label list that does not parse to
  // an object leaves it empty.
  testing::ArtLabels labels;
};

// The long way round by hand: backpack row, strengthening screen, chooser, confirm, strengthen.
// The level previewed before the request is then held against the level the server's answer
// leaves, and the request, the model and the texts are compared with each other.
TEST_F(StrengthenEndToEnd, AHeroFedTwoSparesFromTheBackpackRisesInLevel) {
  ASSERT_TRUE(enterHall());
  // Checked first because without labels the later layout checks match no picture and fail with a
  // less direct message.
  ASSERT_FALSE(labels.empty()) << "the build's label list";
  auto backpack = openBackpack();
  ASSERT_TRUE(backpack);
  EXPECT_TRUE(backpack->missingControls().empty());
  // A reference to the live model, so the same name reads the state after the strengthening
  // further down.
  const auto& model = AppModelList::getInstance().cdataModel();
  EXPECT_EQ(backpack->text("page_txt"), std::to_string(model.cardArray.size()) + "/200");
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "backpack");
  shot("dorvane-backpack.png");

  auto row = std::dynamic_pointer_cast<CardListItemClass>(backpack->list()->listPanel->rendererFor(0));
  ASSERT_TRUE(row && row->record());
  const CardPtr hero = row->record();
  // A teamIndex above zero marks a hero in the line-up; the breakthrough test picks a loose one by
  // the opposite condition.
  EXPECT_GT(hero->teamIndex, 0) << "the line-up comes first";
  row->view()->tapStrengthen();
  std::shared_ptr<StrengthenCardPopuoView> screen;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        return (screen = world.driver.findAs<StrengthenCardPopuoView>("StrengthenCardPopuoView")) && !screen->slots().empty();
      },
      600, 10));
  EXPECT_TRUE(screen->missingControls().empty());
  // Compares pointers: the screen works on the very record taken from the row. The waits on
  // hero->level below depend on that record being updated in place.
  EXPECT_EQ(screen->card(), hero);

  // An empty slot opens the chooser; two 3-star spares are picked there and confirmed.
  screen->slots()[0]->tap();
  std::shared_ptr<StrengDataListPopuoView> chooser;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (chooser = world.driver.findAs<StrengDataListPopuoView>("StrengDataListPopuoView")) && chooser->list(); },
      600, 10));
  world.driver.runFrames(5);
  EXPECT_TRUE(chooser->missingControls().empty());
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "material chooser");
  shot("dorvane-material-chooser.png");
  std::vector<CardPtr> spares;
  // Takes the first two 3-star cards in the chooser's order. That order matters, because the ids
  // in the request are compared in the order of picking.
  for (int i = 0; i < static_cast<int>(chooser->items().size()) && spares.size() < 2; ++i) {
    auto c = std::dynamic_pointer_cast<CardObject>(chooser->items()[static_cast<std::size_t>(i)]);
    if (!c || c->cardRank != 3) continue;
    // The item is scrolled into view and given two frames before its row is asked for, as an item
    // far down the list may have no renderer until then.
    chooser->list()->listPanel->scrollToIndex(i);
    world.driver.runFrames(2);
    auto r = chooser->row(i);
    ASSERT_TRUE(r) << i;
    r->tapSelect();
    spares.push_back(c);
  }
  ASSERT_EQ(spares.size(), 2u);
  EXPECT_EQ(chooser->text("num_txt"), "2");
  chooser->confirm();
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // Looked up again after the confirm, so the checks run on the screen now showing, whether
        // or not it is the one the chooser was opened from.
        return (screen = world.driver.findAs<StrengthenCardPopuoView>("StrengthenCardPopuoView")) && !screen->slots().empty();
      },
      600, 10));
  ASSERT_EQ(screen->selection()->size(), 2u);
  // Two 3-star spares: 125 experience, enough for two levels of a 1- or 2-star hero.
  EXPECT_EQ(screen->text("exp_txt"), "125");
  // The list the server expects has a comma after the last id too: ids 901 and 902 give
  // "901,902,". The cast to a whole number keeps decimals out of the text.
  const std::string ids = std::to_string(static_cast<long long>(spares[0]->id)) + "," +
                          std::to_string(static_cast<long long>(spares[1]->id)) + ",";
  // Both values are read before the request, since the answer changes the hero in place and
  // empties the selection the preview is worked out from.
  const int before = hero->level;
  const int previewed = screen->previewLevel();
  EXPECT_GT(previewed, before);
  // Drops the requests made on the way here, so the log checked below starts with the
  // strengthening.
  world.server.clearLog();
  screen->strengthen();
  // Waits for the raised level and for the emptied selection together, so the checks do not run
  // between the two changes.
  ASSERT_TRUE(world.driver.runUntil([&] { return hero->level > before && screen->selection()->empty(); }, 600, 10));
  ASSERT_EQ(world.server.requestCount("upBiaoshi"), 1u);
  EXPECT_EQ(hero->level, previewed) << "the server reaches the level the preview showed";
  // A missing key reads as "" and fails the comparison, because ids is never empty here.
  EXPECT_EQ(sent("upBiaoshi")[0].body.value("upResourceId", ""), ids);
  for (const auto& s : spares) EXPECT_FALSE(model.getCard(s->id)) << "the materials are gone";
  // Both particle stages, then the screen shows the hero as the server left it.
  world.driver.runFrames(90);
  const std::string panel = "StrengthenCardPopuoView/biaoshiStrengthen_panel/";
  EXPECT_EQ(text(panel + "level1_txt"), std::to_string(hero->level));
  EXPECT_EQ(text(panel + "hp_txt"), std::to_string(hero->hp));
  EXPECT_EQ(text(panel + "atk_txt"), std::to_string(hero->atk));
  EXPECT_EQ(text(panel + "exp_txt"), "0");
  EXPECT_EQ(text(panel + "consume_txt"), "0");
  const auto skills = StaticFunctionClass::getSkillName(hero->cardSkills, hero->level, hero->level);
  for (const char* k : {"skill1", "skill2"}) {
    // Character 5 of the key is its digit, so "skill1" is compared with skillName1_txt. A hero
    // without that skill must show an empty text, not one left from before.
    const auto it = skills.find(k);
    EXPECT_EQ(text(panel + "skillName" + std::string(1, k[5]) + "_txt"),
              it == skills.end() ? "" : engine::readString(*it, "name"))
        << k;
  }
  EXPECT_EQ(text("StrengthenCardPopuoView/strengthTop_panel/name_txt"), model.userObject->uName);
  // The control names mislead: glod_txt shows money2 and money_txt shows money1.
  EXPECT_EQ(text("StrengthenCardPopuoView/strengthTop_panel/glod_txt"), grouped(model.userObject->money2));
  EXPECT_EQ(text("StrengthenCardPopuoView/strengthTop_panel/money_txt"), grouped(model.userObject->money1));
  for (const auto& s : screen->slots()) EXPECT_TRUE(s->empty());
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "hero strengthened");
  shot("dorvane-hero-strengthened.png");
}

// The strengthening as its tutorial plays it, in one screen: 自动添加, then 强化, tapped where they
// show. The experience bar of the hero's level shows the experience the hero will have, then the
// experience the hero has; a level, HP and attack change only with a level gained.
TEST_F(StrengthenEndToEnd, AutoFilledSparesMoveTheExperienceBarAndTheStrengtheningLeavesItWhereTheHeroIs) {
  ASSERT_TRUE(enterHall());
  auto [firstHero, firstScreen] = strengthenFirstHero();
  // Copied into plain variables because the lambdas below use them, and a lambda cannot capture a
  // structured binding before C++20.
  const CardPtr hero = firstHero;
  std::shared_ptr<StrengthenCardPopuoView> screen = firstScreen;
  ASSERT_TRUE(hero && screen) << "the first hero's strengthening screen";
  world.driver.runFrames(5);
  const std::string panel = "StrengthenCardPopuoView/biaoshiStrengthen_panel/";
  auto bar = world.driver.find(panel + "nengliang_Image");
  ASSERT_TRUE(bar);
  // What shows of the bar, against the full bar of 700 x 22 and a share of the level's need.
  auto shows = [&] {
    // Rounded to whole pixels, so small float differences from scaling do not fail the comparison.
    const auto b = bar->getBounds(nullptr);
    return std::pair<long, long>{std::lround(b.width), std::lround(b.height)};
  };
  // The width expected for an amount of experience. The need is that of the level after
  // hero->level, read at the time of the call, so after a level gained the same lambda measures
  // against the new need. 10 of 40 gives 175 x 22, more than the need stops at 700, and zero gives
  // 0 x 0.
  auto share = [&](double exp) {
    const double need = StaticFunctionClass::getUserConfigObj(hero->cardRank, hero->level + 1);
    return std::pair<long, long>{std::lround(700 * std::min(1.0, exp / need)), exp > 0 ? 22 : 0};
  };
  EXPECT_EQ(shows(), share(hero->currExp)) << "the hero's own experience";

  ASSERT_TRUE(world.driver.tap(world.driver.find(panel + "zidong_btn")));
  world.driver.runFrames(5);
  ASSERT_FALSE(screen->selection()->empty()) << "自动添加 found spares";
  const int gained = std::stoi(text(panel + "exp_txt"));
  ASSERT_GT(gained, 0);
  // The hero's level has not changed yet, so a preview worth more than one level is expected as a
  // full bar of the present level.
  EXPECT_EQ(shows(), share(hero->currExp + gained)) << "the preview: the experience the hero will have";

  // Kept as copies, because the record and the texts change with the server's answer.
  const int level = hero->level;
  const std::string hp = text(panel + "hp_txt"), atk = text(panel + "atk_txt");
  ASSERT_TRUE(world.driver.tap(world.driver.find(panel + "qianghua_btn")));
  // Waits on the selection alone: the spares found automatically may not be worth a level, so a
  // rise in level cannot be the signal.
  ASSERT_TRUE(world.driver.runUntil([&] { return screen->selection()->empty(); }, 600, 10)) << "the strengthening";
  // Both particle stages, then the screen shows the hero as the server left it.
  world.driver.runFrames(90);
  EXPECT_EQ(text(panel + "exp_txt"), "0");
  EXPECT_EQ(text(panel + "level1_txt"), std::to_string(hero->level));
  EXPECT_EQ(shows(), share(hero->currExp)) << "the bar holds what the hero has now";
  // Whether a level is gained depends on the spares the button chose, so both outcomes are
  // checked: the same level must leave HP and attack untouched, a higher one must show the new HP.
  if (hero->level == level) {
    EXPECT_EQ(text(panel + "hp_txt"), hp);
    EXPECT_EQ(text(panel + "atk_txt"), atk);
  } else {
    EXPECT_EQ(text(panel + "hp_txt"), std::to_string(hero->hp));
    EXPECT_NE(text(panel + "hp_txt"), hp) << "a level gained raises the HP";
  }
  shot("dorvane-hero-strengthened-auto.png");
}

// The experience bar of the hero's level, as it shows: its width of the full bar and its height.
TEST_F(StrengthenEndToEnd, ASpareShortOfALevelFillsTheExperienceBarAndTheBarKeepsIt) {
  ASSERT_TRUE(enterHall());
  auto [firstHero, firstScreen] = strengthenFirstHero();
  const CardPtr hero = firstHero;
  std::shared_ptr<StrengthenCardPopuoView> screen = firstScreen;
  ASSERT_TRUE(hero && screen) << "the first hero's strengthening screen";
  // The shipped per-level table: a 2-star hero needs 40 for level 2.
  ASSERT_EQ(hero->cardRank, 2);
  ASSERT_EQ(hero->level, 1);
  ASSERT_EQ(hero->currExp, 0);
  world.driver.runFrames(5);
  const std::string panel = "StrengthenCardPopuoView/biaoshiStrengthen_panel/";
  auto bar = world.driver.find(panel + "nengliang_Image");
  ASSERT_TRUE(bar);
  auto shows = [&] {
    const auto b = bar->getBounds(nullptr);
    return std::pair<float, float>{std::round(b.width), std::round(b.height)};
  };
  EXPECT_EQ(shows().first, 0) << "no experience yet";
  const std::string hp = text(panel + "hp_txt"), atk = text(panel + "atk_txt");

  // One 1-star spare: 20 x 0.5 = 10 experience, a quarter of the way to level 2.
  screen->slots()[0]->tap();
  std::shared_ptr<StrengDataListPopuoView> chooser;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (chooser = world.driver.findAs<StrengDataListPopuoView>("StrengDataListPopuoView")) && chooser->list(); },
      600, 10));
  world.driver.runFrames(5);
  bool picked = false;
  for (int i = 0; i < static_cast<int>(chooser->items().size()) && !picked; ++i) {
    auto c = std::dynamic_pointer_cast<CardObject>(chooser->items()[static_cast<std::size_t>(i)]);
    // Cards with maxExp above zero are passed over even at one star, so that the pick is a plain
    // spare worth the 10 experience checked below.
    if (!c || c->cardRank != 1 || c->maxExp > 0) continue;
    chooser->list()->listPanel->scrollToIndex(i);
    world.driver.runFrames(2);
    auto r = chooser->row(i);
    ASSERT_TRUE(r) << i;
    r->tapSelect();
    picked = true;
  }
  ASSERT_TRUE(picked) << "a 1-star spare";
  chooser->confirm();
  // The single = is meant: it assigns the screen found after the confirm and asserts that it is
  // not null.
  ASSERT_TRUE(screen = heroScreen());
  world.driver.runFrames(5);
  // `shows` captures `bar` by reference, so assigning the new bar here makes the lambda measure
  // the screen now showing.
  bar = world.driver.find(panel + "nengliang_Image");
  ASSERT_TRUE(bar);
  EXPECT_EQ(text(panel + "exp_txt"), "10");
  EXPECT_EQ(shows(), (std::pair<float, float>{175, 22})) << "the preview: 10 of 40";

  screen->strengthen();
  // No level is gained here, so the wait looks for the exact experience in the hero's record
  // instead.
  ASSERT_TRUE(world.driver.runUntil([&] { return hero->currExp == 10 && screen->selection()->empty(); }, 600, 10))
      << "the server's experience";
  // Both particle stages, then the screen shows the hero as the server left it: the same level,
  // HP and attack, and the experience kept on the bar.
  world.driver.runFrames(90);
  EXPECT_EQ(hero->level, 1);
  EXPECT_EQ(text(panel + "level1_txt"), "1");
  EXPECT_EQ(text(panel + "hp_txt"), hp);
  EXPECT_EQ(text(panel + "atk_txt"), atk);
  EXPECT_EQ(text(panel + "exp_txt"), "0");
  EXPECT_EQ(shows(), (std::pair<float, float>{175, 22})) << "the hero's 10 of 40";
  shot("dorvane-hero-strengthened-within-a-level.png");
}

// Uses up the hero's remaining breakthroughs one at a time and checks after each that the request
// named the next spare of the list taken at the start, that the spare left the model and that the
// count on the screen went down by one.
TEST_F(StrengthenEndToEnd, AHeroBreaksThroughWithTheFirstSpareOfItsNameEachTime) {
  ASSERT_TRUE(enterHall());
  auto& model = AppModelList::getInstance().cdataModel();
  // Three spares of the first 1-star hero's name, on both sides.
  CardPtr hero;
  // The loop runs to the end, so the last loose card of this cardId is the one kept.
  for (const auto& c : model.cardArray)
    if (c->cardId == 100101 && c->teamIndex <= 0) hero = c;
  ASSERT_TRUE(hero);
  // The spares are added to the server's state and to the client's model under the same ids: the
  // client sends an id that the server has to find. An ASSERT in here leaves the lambda only, not
  // the test.
  world.server.withState([&](testserver::GameState& state) {
    auto role = state.findRole(1003, 8001);
    ASSERT_TRUE(role);
    auto& player = state.playerData(*role);
    for (int id : {901, 902, 903})
      player["guardCard"][std::to_string(id)] = {{"cardId", 100101}, {"userCardId", id}, {"cardLevel", 1}};
  });
  for (int id : {901, 902, 903})
    model.putCard(id, {{"cardId", 100101}, {"userCardId", id}, {"cardLevel", 1}});
  // Taken once, before the first breakthrough; its order is what the requests are compared with in
  // the loop.
  const auto spares = StrengthenBreakPopuoView::sparesOf(hero);
  ASSERT_GE(spares.size(), 3u);
  // Opened by the signal and not by taps. The payload is nested: the outer name picks the scene,
  // its data names the view, and that view's data carries the hero.
  GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_streng_sell_view")
          .withAny("data", Payload::named("streng_break_view").withAny("data", Payload().withAny("card", hero))));
  std::shared_ptr<StrengthenBreakPopuoView> screen;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (screen = world.driver.findAs<StrengthenBreakPopuoView>("StrengthenBreakPopuoView")) && screen->list(); },
      600, 10));
  world.driver.runFrames(5);
  EXPECT_TRUE(screen->missingControls().empty());
  // Asks for the renderer at each call, so a cell replaced when the list is refreshed is not read
  // through an old pointer.
  auto cell = [&] {
    return std::dynamic_pointer_cast<StrengthenBreakListItemClass>(screen->list()->listPanel->rendererFor(0));
  };
  ASSERT_TRUE(cell());
  // Spares owned over the one needed: three spares show "3/1".
  EXPECT_EQ(cell()->countText(), std::to_string(spares.size()) + "/1");
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "breakthrough");
  shot("dorvane-breakthrough.png");

  world.server.clearLog();
  // Breakthroughs the hero still has. Each round of the loop uses spares[i], so this must not
  // exceed the number of spares.
  const int left = hero->levelUpgradeMax - hero->upgradeCaps;
  ASSERT_GT(left, 0);
  for (int i = 0; i < left; ++i) {
    const int caps = hero->upgradeCaps;
    screen->breakThrough();
    // The log is cleared before the loop and not in it, so from the second round on it is the
    // risen upgradeCaps that ends the wait.
    ASSERT_TRUE(world.driver.runUntil([&] { return hero->upgradeCaps > caps && !world.server.requests().empty(); }, 600,
                                      10))
        << i;
    world.driver.runFrames(3);
    const auto breaks = sent("upBiaoshiLevel");
    // The requests add up over the rounds: one after the first, two after the second. A
    // breakthrough that sent two would show here.
    ASSERT_EQ(breaks.size(), static_cast<std::size_t>(i + 1));
    // Here upResourceId is one number, not the comma-ended list that upBiaoshi carries. The
    // default json(0) stands in for a missing key.
    EXPECT_EQ(breaks.back().body.value("upResourceId", json(0)), spares[static_cast<std::size_t>(i)]->id)
        << "the first spare left, in owned order";
    EXPECT_FALSE(model.getCard(spares[static_cast<std::size_t>(i)]->id));
    EXPECT_EQ(cell()->countText(), std::to_string(spares.size() - static_cast<std::size_t>(i) - 1) + "/1");
  }
  EXPECT_EQ(screen->text("break2_txt"), "0");
  // Each breakthrough adds five levels to the limit: a levelBaseMax of 20 with upgradeCaps at 3
  // would show 35.
  EXPECT_EQ(screen->text("need_txt"), std::to_string(hero->levelBaseMax + hero->upgradeCaps * 5));
}

// The equipment side of the same path, with the materials chosen by autoFill instead of through
// the chooser.
TEST_F(StrengthenEndToEnd, AWeaponFedLooseWeaponsFromTheBackpackRisesInLevel) {
  ASSERT_TRUE(enterHall());
  auto backpack = openBackpack();
  ASSERT_TRUE(backpack);
  backpack->selectTab(1);
  world.driver.runFrames(3);
  const auto& model = AppModelList::getInstance().cdataModel();
  EquipPtr weapon;
  std::shared_ptr<EquipListItemClass> row;
  // The loop stops as soon as a weapon is set, which leaves `row` on that weapon's row for the tap
  // below.
  for (int i = 0; i < backpack->list()->listPanel->numItems() && !weapon; ++i) {
    row = std::dynamic_pointer_cast<EquipListItemClass>(backpack->list()->listPanel->rendererFor(i));
    // Pieces with equipStype 1 are passed over, and so are pieces at levelMax, which have no level
    // left to gain.
    if (row && row->record() && row->record()->equipStype != 1 && row->record()->level < row->record()->levelMax)
      weapon = row->record();
  }
  ASSERT_TRUE(weapon && row);
  row->view()->tapStrengthen();
  std::shared_ptr<StrengthenEquipPopuoView> screen;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        return (screen = world.driver.findAs<StrengthenEquipPopuoView>("StrengthenEquipPopuoView")) &&
               !screen->slots().empty();
      },
      600, 10));
  EXPECT_TRUE(screen->missingControls().empty());
  EXPECT_EQ(screen->equip(), weapon);
  screen->autoFill();
  ASSERT_FALSE(screen->selection()->empty());
  // A copy of the list, since the selection is emptied by the strengthening and the materials are
  // looked up in the model afterwards.
  const auto materials = *screen->selection();
  const int before = weapon->level;
  const int previewed = screen->previewLevel();
  world.server.clearLog();
  screen->strengthen();
  ASSERT_TRUE(world.driver.runUntil([&] { return screen->selection()->empty(); }, 600, 10));
  ASSERT_EQ(world.server.requestCount("upEquip"), 1u);
  // The preview decides what is right. The level may stay the same when the materials are worth
  // less than a level, hence the >= below and a wait that does not look at the level.
  EXPECT_EQ(weapon->level, previewed);
  EXPECT_GE(weapon->level, before);
  for (const auto& m : materials) EXPECT_FALSE(model.getEquip(m->id)) << "the materials are gone";
  world.driver.runFrames(90);
  const std::string panel = "StrengthenEquipPopuoView/equipStrengthen_panel/";
  EXPECT_EQ(text(panel + "level1_txt"), std::to_string(weapon->level));
  // The attack is worked out from the level the server left, so a text still showing the old
  // level's attack fails once a level is gained.
  EXPECT_EQ(text(panel + "atk_txt"),
            std::to_string(StaticFunctionClass::getATK(weapon->level, weapon->atkBase, weapon->atkUpgrade)));
  EXPECT_EQ(text(panel + "hp_txt"), "0") << "a weapon";
  EXPECT_EQ(text(panel + "exp_txt"), "0");
  EXPECT_EQ(text(panel + "consume_txt"), "0");
  EXPECT_EQ(text("StrengthenEquipPopuoView/strengthTop_panel/glod_txt"), grouped(model.userObject->money2));
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "equipment strengthened");
  shot("dorvane-equip-strengthened.png");
}

// Selects two rows, opens and closes the star filter over them, then sells, and compares the price
// shown with the money actually gained.
TEST_F(StrengthenEndToEnd, TheBackpacksSellButtonSellsTwoSpares) {
  ASSERT_TRUE(enterHall());
  auto backpack = openBackpack();
  ASSERT_TRUE(backpack && backpack->sellButton());
  ASSERT_TRUE(world.driver.tap(backpack->sellButton()));
  std::shared_ptr<SellPopuoView> sell;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (sell = world.driver.findAs<SellPopuoView>("SellPopuoView")) && sell->list(); }, 600, 10));
  world.driver.runFrames(5);
  EXPECT_TRUE(sell->missingControls().empty());
  EXPECT_FALSE(BottomManager::getInstance().visible()) << "the bar hides while selling";
  ASSERT_GE(sell->sellList().size(), 2u);
  // Kept before the sale, because the list changes with it and the ids and the price are still
  // needed.
  const auto first = sell->sellList()[0], second = sell->sellList()[1];
  ASSERT_TRUE(sell->row(0) && sell->row(1));
  sell->row(0)->tapSelect();
  sell->row(1)->tapSelect();
  EXPECT_EQ(sell->text("num_txt"), "2");
  // Worked out from the two records and not from the screen; the same figure must appear in the
  // total and later as the gain in money2.
  const long long price = StaticFunctionClass::getExpMoney(CDataModel::CopyList{first, second});
  EXPECT_EQ(sell->text("allMoney_txt"), grouped(price));
  testing::expectNothingUnderTexts(world.driver.stage(), labels, "sell");
  shot("dorvane-sell.png");

  // The star filter over the sell screen; closed without effect.
  ASSERT_TRUE(world.driver.tap(world.driver.find("SellPopuoView/sell_panel/sort_btn")));
  std::shared_ptr<SellSelectPopuoView> filter;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (filter = world.driver.findAs<SellSelectPopuoView>("SellSelectPopuoView")) && filter->panel(); }, 600,
      10));
  world.driver.runFrames(30);
  EXPECT_TRUE(filter->missingControls().empty());
  // The filter alone is the root here, so the texts and pictures of the sell screen behind it are
  // not taken into the check.
  testing::expectNothingUnderTexts(filter, labels, "star filter");
  shot("dorvane-sell-filter.png");
  filter->close();
  ASSERT_TRUE(world.driver.runUntil([&] { return !world.driver.find("SellSelectPopuoView"); }, 120, 5));
  // Both picks must survive the filter, since the sale below relies on them.
  EXPECT_EQ(sell->selection()->size(), 2u) << "closing changes nothing";

  const auto& model = AppModelList::getInstance().cdataModel();
  const long long before = model.userObject->money2;
  world.server.clearLog();
  sell->sell();
  // Needs both the logged request and the emptied selection: the request alone would be seen
  // before the client has handled the answer.
  ASSERT_TRUE(world.driver.runUntil([&] { return sell->selection()->empty() && world.server.requestCount("sellCard") == 1; },
                                    600, 10));
  world.driver.runFrames(3);
  // The ids in the order the rows were tapped, again with a comma after the last.
  const std::string cards = std::to_string(static_cast<long long>(first->id)) + "," +
                            std::to_string(static_cast<long long>(second->id)) + ",";
  EXPECT_EQ(sent("sellCard")[0].body.value("cards", ""), cards);
  EXPECT_EQ(model.userObject->money2, before + price);
  EXPECT_FALSE(model.getCard(first->id));
  EXPECT_EQ(sell->text("num_txt"), "0");
  // copper_txt shows money2, the same amount that glod_txt shows on the strengthening screens.
  EXPECT_EQ(sell->text("copper_txt"), grouped(model.userObject->money2));
}

}  // namespace
}  // namespace dorvane
