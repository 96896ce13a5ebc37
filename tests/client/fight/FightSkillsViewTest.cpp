// The skill list of the battle: rows stacked 46 points apart with the card's name in brackets
// (escaped), combination skills that wait for their whole group, and take-backs that remove the
// card's rows and every listed combination depending on it.

#include <gtest/gtest.h>

#include "application/model/SkillProxy.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/data/XmlDocument.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Cards A (丐帮帮主, 101005) and B (魔教教主, 111005); the combination 合击 needs both.
constexpr const char* kSkills = R"(<?xml version="1.0" encoding="UTF-8"?><skills>
<skill skillId="900001" skillType="1" skillName="甲技" grout="0"/>
<skill skillId="900002" skillType="1" skillName="乙技" grout="0"/>
<skill skillId="900003" skillType="1" skillName="丙技" grout="0"/>
<skill skillId="900009" skillType="1" skillName="&lt;b&gt;烈&lt;/b&gt;" grout="0"/>
<skill skillId="900010" skillType="10" skillName="合击" grout="101005,111005"/>
</skills>)";

// Keys into the "p0" map of the ready round that SetUp sends: 21 is owned card 5001 (card 101005)
// and 22 is 5002 (card 111005). 1 is not in that map, so it stands for a position whose card
// cannot be found.
constexpr int kA = 21, kB = 22, kStranger = 1;

// Depth-first search that tests the node itself before its children and returns the first match. A
// null node fails both casts and gives nullptr, just as a tree without a battle does.
std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findView(c->getChildAt(i))) return found;
  return nullptr;
}

// Each test starts from a battle opened by SetUp and calls the skill list directly. The proxies
// and the card model are singletons that outlive the fixture, so whatever SetUp puts into them has
// to be undone in TearDown.
class SkillList : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    // kSkills holds card ids only; the names expected in brackets come from these shipped tables.
    testing::loadFightTables();
    SkillProxy::getInstance().setSkillList(
        std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(kSkills)));
    auto& model = AppModelList::getInstance().cdataModel();
    model.putCard(5001, json{{"cardId", 101005}});
    model.putCard(5002, json{{"cardId", 111005}});
    // A fight played turn by turn with its ready round only: the scene waits for the player.
    const json reply = {{"type", 1},
                        {"round", json::array({{{"a1", 0}, {"p0", {{"21", 5001}, {"22", 5002}}}, {"p1", "21,22"},
                                                {"p2", 100}, {"e1", 1}, {"e2", {{"1", 300001}}}}})}};
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", reply));
    world.driver.runFrames(2);
    view = findView(world.app()->sceneView);
    // A fatal failure here makes gtest skip the test body, so the tests can use skills without a
    // null check. TearDown still runs.
    ASSERT_TRUE(view && view->skillsView);
    skills = view->skillsView.get();
  }
  void TearDown() override {
    AppModelList::getInstance().cdataModel().removeCardById(5001);
    AppModelList::getInstance().cdataModel().removeCardById(5002);
    // Puts the shipped skill table back, or later suites in the same process would find only the
    // five skills of kSkills.
    SkillProxy::getInstance().setSkillList(testing::shippedTable("skillxml"));
    testing::resetFight();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& row : skills->skillMCArr) out.push_back(row->skillInfo->skillName);
    return out;
  }
  // Callers compare these floats exactly, so the drop has to be finished before they read them.
  std::vector<float> places() const {
    std::vector<float> out;
    for (const auto& row : skills->skillMCArr) out.push_back(row->y());
    return out;
  }

  testing::WidgetWorld world;
  std::shared_ptr<FightSceneView> view;
  // Borrowed from view, which has to stay alive as long as this pointer is used.
  FightSkillsView* skills = nullptr;
};

TEST_F(SkillList, ThreeSkillsDropIntoRowsAtZeroMinus46AndMinus92) {
  skills->addSkillFun({900001, 900002, 900003}, kA);
  ASSERT_EQ(skills->skillMCArr.size(), 3u);
  // Read before any time passes: the start height is the same for every row, while the resting
  // place is -46 times the index, so row 2 ends at -92.
  EXPECT_FLOAT_EQ(skills->skillMCArr[2]->y(), -456) << "a row drops in from above";
  world.advance(0.35);
  EXPECT_EQ(places(), (std::vector<float>{0, -46, -92}));
  ASSERT_TRUE(skills->skillMCArr[0]->word_txt);
  EXPECT_EQ(skills->skillMCArr[0]->word_txt->text(), "甲技<font color='#FFAD33' face='nameFont'> ( 丐帮帮主 )</font>");
  EXPECT_TRUE(skills->skillMCArr[0]->word_txt->isHtml());
  // One entry per row, in row order, so a card with three skills appears three times.
  EXPECT_EQ(skills->skillCardArr, (std::vector<long long>{101005, 101005, 101005}));

  // Names are text, never markup; a card that cannot be found leaves the brackets empty.
  skills->addSkillFun({900009, 123456}, kStranger);
  // Two ids go in but one row comes out: 123456 is not in kSkills and is skipped, so 3 + 1 = 4.
  ASSERT_EQ(skills->skillMCArr.size(), 4u);
  // Parsing the table turns the name into real angle brackets; since the field shows HTML, they
  // must be escaped again.
  EXPECT_EQ(skills->skillMCArr[3]->word_txt->text(),
            "&lt;b&gt;烈&lt;/b&gt;<font color='#FFAD33' face='nameFont'> (  )</font>");
  EXPECT_EQ(skills->skillMCArr[3]->cardId, 0);
}

TEST_F(SkillList, ACardPlayedAgainBringsBackItsRowsAsNewRowsWouldShow) {
  skills->addSkillFun({900001, 900002}, kA);
  world.advance(0.35);
  ASSERT_EQ(skills->skillMCArr.size(), 2u);
  // Kept for comparing identity only, never dereferenced.
  const std::vector<SkillsWordView*> first{skills->skillMCArr[0].get(), skills->skillMCArr[1].get()};
  const std::string words = skills->skillMCArr[0]->word_txt->text();
  // The panel has children besides the rows, so the base count is taken by subtracting the two
  // rows on it now.
  const int bare = skills->panel()->numChildren() - 2;
  skills->delSkillFun(kA);
  world.advance(0.6);
  ASSERT_TRUE(skills->skillMCArr.empty());
  EXPECT_EQ(skills->panel()->numChildren(), bare) << "the rows slid out and were taken off";

  skills->addSkillFun({900001, 900002}, kA);
  ASSERT_EQ(skills->skillMCArr.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& row = skills->skillMCArr[i];
    EXPECT_EQ(row.get(), first[i]) << "the kept row";
    EXPECT_EQ(row->parent(), skills->panel().get());
    EXPECT_FLOAT_EQ(row->x(), 0) << "not where it slid out to";
    EXPECT_FLOAT_EQ(row->alpha(), 1);
    EXPECT_FLOAT_EQ(row->y(), -456) << "it drops in again";
  }
  // The bracketed card name must not be appended a second time to a reused row.
  EXPECT_EQ(skills->skillMCArr[0]->word_txt->text(), words);
  world.advance(0.35);
  EXPECT_EQ(places(), (std::vector<float>{0, -46}));
  EXPECT_EQ(names(), (std::vector<std::string>{"甲技", "乙技"}));
  EXPECT_EQ(skills->skillCardArr, (std::vector<long long>{101005, 101005}));
  // The same skill on another card is another row.
  skills->addSkillFun({900001}, kB);
  ASSERT_EQ(skills->skillMCArr.size(), 3u);
  EXPECT_NE(skills->skillMCArr[2].get(), first[0]);
  EXPECT_EQ(skills->skillMCArr[2]->cardId, 111005);
}

TEST_F(SkillList, ACombinationWaitsForItsWholeGroupAndLeavesWithEitherCard) {
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> rows;
    // Expected size of skillKDList, the combinations still short of a card, right after the step.
    std::size_t waiting;
  };
  // The steps build on each other, so their order matters. A combination leaves the waiting list
  // once it is listed, which is why B's return in the fourth step finds nothing to complete and
  // 900010 has to be sent again.
  const Step steps[] = {
      {"A plays: its own skill, the combination waits with A counted",
       [&] { skills->addSkillFun({900001, 900010}, kA); }, {"甲技"}, 1},
      {"B plays: the combination completes", [&] { skills->addSkillFun({900002}, kB); }, {"甲技", "乙技", "合击"}, 0},
      {"B goes back: its row and the combination go", [&] { skills->delSkillFun(kB); }, {"甲技"}, 0},
      {"B plays again: the combination does not come back", [&] { skills->addSkillFun({900002}, kB); },
       {"甲技", "乙技"}, 0},
      {"A's combination again, A and B both with rows: listed at once",
       [&] { skills->addSkillFun({900010}, kA); }, {"甲技", "乙技", "合击"}, 0},
      {"a stranger's take-back removes nothing with a card", [&] { skills->delSkillFun(kStranger); },
       {"甲技", "乙技", "合击"}, 0},
  };
  const int bare = skills->panel()->numChildren();
  for (const Step& s : steps) {
    s.act();
    // Checked before the clock moves: the lists change at once, and only the rows on the panel
    // take time to slide out.
    EXPECT_EQ(names(), s.rows) << s.what;
    EXPECT_EQ(skills->skillKDList.size(), s.waiting) << s.what;
    world.advance(0.6);
  }
  EXPECT_EQ(places(), (std::vector<float>{0, -46, -92})) << "the rows closed up";
  EXPECT_EQ(skills->panel()->numChildren(), bare + 3) << "the rows that slid out were taken off";

  skills->delAllSkill();
  EXPECT_FALSE(skills->panel()->visible());
  EXPECT_TRUE(skills->skillMCArr.empty() && skills->skillCardArr.empty() && skills->skillKDList.empty());
  // No time has passed since delAllSkill, so it takes the rows off directly instead of sliding
  // them out.
  EXPECT_EQ(skills->panel()->numChildren(), bare);
}

TEST_F(SkillList, ACardTakenBackStaysCountedForAWaitingCombination) {
  skills->addSkillFun({900010}, kA);
  ASSERT_EQ(skills->skillKDList.size(), 1u);
  EXPECT_EQ(skills->skillKDList[0].card, std::vector<long long>{101005});
  // A has no row to lose here, and the waiting entry keeps 101005. B then adds 111005, which
  // completes the group although A has left.
  skills->delSkillFun(kA);
  skills->addSkillFun({900003}, kB);
  EXPECT_EQ(names(), (std::vector<std::string>{"丙技", "合击"})) << "B's own skill first, then the completion";
  // The combination's row carries the card it was sent with, not the one that completed it.
  EXPECT_EQ(skills->skillCardArr, (std::vector<long long>{111005, 101005})) << "the combination belongs to A";
}

}  // namespace
}  // namespace dorvane
