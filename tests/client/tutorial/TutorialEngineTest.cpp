// Stepping through tutorials: steps in order, reports matched by tutorial name and node, the
// chain handed on at the close, and the stalls a script can cause (gaps, empty steps, unknown
// actions, save points, late reports).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/client/tutorial/TutorialTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

// Tutorial 20: three waits; 21 follows it. 30: step ids with a gap and an empty step. 31: an
// unknown action. 32: a save point, followed by 33.
std::string engineTable() {
  return tutorialsXml({
      tutorialRow(20, 21, stepRow(1, waitAction(20, 1)) + stepRow(2, waitAction(20, 2) + waitAction(20, 3))),
      oneWaitTutorial(21, 0),
      tutorialRow(30, 0, stepRow(1, waitAction(30, 1)) + stepRow(2, "") + stepRow(4, waitAction(30, 4))),
      tutorialRow(31, 0, stepRow(1, R"(<action name="MoveMapAction"/>)" + waitAction(31, 1))),
      tutorialRow(32, 33, stepRow(1, waitAction(32, 1), /*savePoint=*/true), /*frontSendEnd=*/1),
      oneWaitTutorial(33, 0),
      oneWaitTutorial(12, 0),
  });
}

class TutorialEngine : public ::testing::Test {
 protected:
  TutorialStage stage{768, 1024, tutorialTable(engineTable())};
  TutorialProxy& proxy = TutorialProxy::getInstance();
};

TEST_F(TutorialEngine, StepsRunInOrderAndOnlyTheAwaitedReportAdvances) {
  TutorialStage::completed({20, 21});
  proxy.relevanceTIDArr = {21};
  stage.open(20);
  EXPECT_TRUE(proxy.isRun);
  EXPECT_EQ(stage.step(), 1);

  stage.report(20, 2);
  EXPECT_EQ(stage.step(), 1) << "right name, wrong node";
  stage.report(21, 1);
  stage.report(2, 1);
  EXPECT_EQ(stage.step(), 1) << "a tutorial that is not running";

  stage.report(20, 1);
  EXPECT_EQ(stage.step(), 2);
  EXPECT_EQ(proxy.newbieSID, 1);
  stage.report(20, 3);
  EXPECT_EQ(stage.step(), 2) << "the second wait of the step waits for the first";
  stage.report(20, 2);
  stage.report(20, 3);
  // Tutorial 20 closed and its successor opened at once (its id stood pending in the chain).
  EXPECT_EQ(stage.view()->tutorialID, 21) << "the chain goes on at the close";
}

TEST_F(TutorialEngine, AReportBeforeItsStepIsLostAndTheSameReportLaterCounts) {
  stage.open(20);
  stage.report(20, 2);
  stage.report(20, 1);
  EXPECT_EQ(stage.step(), 2);
  stage.report(20, 3);
  EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->data.attribute("node").as_int(), 2)
      << "node 2 came too early and is not remembered";
  stage.report(20, 2);
  EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->data.attribute("node").as_int(), 3);
}

TEST_F(TutorialEngine, ALateReportDoesNotCloseAFinishedTutorialAgain) {
  int closes = 0;
  stage.open(33);
  auto counter = stage.view()->addEventListener(TutorialView::CLOSE_TUTORIAL, [&](engine::Event&) { ++closes; });
  stage.report(33, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(proxy.isRun);
  EXPECT_EQ(TutorialEventManager::getInstance().currentAction(), nullptr);
  stage.report(33, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(TutorialEngine, AGapInStepIdsAndAnEmptyStepDoNotStopTheTutorial) {
  stage.open(30);
  stage.report(30, 1);
  EXPECT_EQ(stage.step(), 4) << "the empty step 2 passes, the missing 3 is skipped";
  EXPECT_TRUE(proxy.isRun);
  stage.report(30, 4);
  EXPECT_FALSE(proxy.isRun) << "the last step closes it";
}

TEST_F(TutorialEngine, AnUnknownActionIsPassedOver) {
  stage.open(31);
  ASSERT_NE(TutorialEventManager::getInstance().currentEntry(), nullptr);
  EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->name, "WaitEventAction");
  stage.report(31, 1);
  EXPECT_FALSE(proxy.isRun);
}

TEST_F(TutorialEngine, ASavePointMarksTheRunningTutorialButDoesNotBlockTheNextOne) {
  TutorialStage::completed({32, 33});
  proxy.relevanceTIDArr = {33};
  int saves = 0;
  stage.open(32);
  auto counter = stage.view()->addEventListener(TutorialView::SEND_TUTORIAL, [&](engine::Event&) { ++saves; });
  // frontSendEnd 1: raised before the step's actions, i.e. already at the opening.
  EXPECT_TRUE(proxy.isSend);
  stage.report(32, 1);
  EXPECT_EQ(stage.view()->tutorialID, 33) << "the chain was not blocked";
  EXPECT_TRUE(proxy.isRun);
  EXPECT_FALSE(proxy.isSend);
  EXPECT_EQ(saves, 0) << "no second save event at the step's end";
}

TEST_F(TutorialEngine, AcceptedReportsRecordTheirTutorialAndNodeWithMultiDigitIds) {
  stage.open(12);
  stage.report(1, 1);
  EXPECT_EQ(stage.step(), 1) << "\"tutorial1\" is not \"tutorial12\"";
  stage.report(12, 1);
  EXPECT_EQ(proxy.newbieTID, 12);
  EXPECT_EQ(proxy.newbieSID, 1);
}

TEST_F(TutorialEngine, AnUnknownTutorialOpensNothingAndLeavesStartsFree) {
  stage.open(99);
  EXPECT_FALSE(proxy.isRun);
  EXPECT_EQ(TutorialEventManager::getInstance().currentAction(), nullptr);
}

TEST_F(TutorialEngine, HidingTheOverlayKeepsTheStepWaiting) {
  stage.open(20);
  auto view = stage.view();
  view->maskMC()->setVisible(true);
  TutorialEventManager::getInstance().HideTutorialUi();
  EXPECT_FALSE(view->maskMC()->visible());
  stage.report(20, 1);
  EXPECT_EQ(stage.step(), 2);
}

// The shipped table's first fight: the card queue reports 7, 6, 5 after each played card, and
// each card must complete exactly one of the three steps that wait for 5, 6 and 7.
TEST(TutorialShipped, EachPlayedCardMovesTheFightTutorialOneStep) {
  TutorialStage stage;
  SceneLog scenes;
  stage.open(2);
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_bright_view"});
  auto& runner = TutorialEventManager::getInstance();
  stage.report(2, 1);
  runner.ShowDialogActionCallback();
  stage.report(2, 2);
  stage.report(2, 3);
  runner.ShowDialogActionCallback();
  stage.report(2, 4);
  runner.ShowDialogActionCallback();
  ASSERT_EQ(stage.step(), 8);
  auto playCard = [&] {
    for (int node : {7, 6, 5}) stage.report(2, node);
  };
  playCard();
  EXPECT_EQ(stage.step(), 9);
  playCard();
  EXPECT_EQ(stage.step(), 10);
  playCard();
  EXPECT_EQ(stage.step(), 11);
}

// A script fault stalls every new player, so the shipped table is checked as data: the chain, the
// level tutorials, step ids 1..n, known actions, and waits that name their own tutorial.
TEST(TutorialShipped, TheShippedTableChainsAndStepsAsTheEngineNeeds) {
  TutorialStage stage;
  EXPECT_EQ(TutorialProxy::chainOf(1), (std::vector<int>{1, 2, 3, 4}));
  const auto& config = GameConfig::getInstance();
  for (int id : {6, 7, 8, 9}) {
    ASSERT_TRUE(config.getTutorialConfig(id)) << id;
    EXPECT_EQ(TutorialProxy::chainOf(id), std::vector<int>{id}) << "a level tutorial stands alone";
  }
  const std::set<std::string> known = {"GotoSceneAction", "WaitEventAction", "ShowDialogAction", "ShowMaskAction",
                                       "ShowArrowAction"};
  for (int id = 1; id <= 9; ++id) {
    pugi::xml_node tutorial = config.getTutorialConfig(id);
    if (!tutorial) continue;
    EXPECT_EQ(std::string(tutorial.attribute("name").as_string()), "tutorial" + std::to_string(id));
    int expected = 1;
    for (pugi::xml_node step : tutorial.children("step")) {
      EXPECT_EQ(step.attribute("id").as_int(), expected++) << "tutorial " << id;
      EXPECT_TRUE(step.child("action")) << "tutorial " << id << " step " << step.attribute("id").as_int();
      for (pugi::xml_node action : step.children("action")) {
        const std::string name = action.attribute("name").as_string();
        EXPECT_TRUE(known.count(name)) << "tutorial " << id << ": " << name;
        if (name == "WaitEventAction") {
          EXPECT_EQ(std::string(action.attribute("value").as_string()), "tutorial" + std::to_string(id));
        }
      }
    }
  }
}

}  // namespace
}  // namespace dorvane
