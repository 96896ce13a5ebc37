// The step actions on the overlay: masks and their holes on devices of several sizes, the arrow
// with its glow and pulse, dialogs and their dismissal, and the screen moves.

#include <gtest/gtest.h>

#include <cmath>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/tutorial/TutorialTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

// One tutorial per case: `actions` in its first step, then a wait that keeps the step up; a
// second step for what must carry over between steps.
std::string oneStep(const std::string& actions, const std::string& secondStep = "") {
  // The table holds tutorial 40 alone. Its closing WaitEventAction carries the step's number as
  // node, so step 1 stays up until the case calls stage.report(40, 1).
  std::string xml = R"(<tutorials><tutorial id="40" name="tutorial40" frontSendEnd="0" nextId="0">
    <step id="1" savePoint="false">)" + actions +
                    R"(<action name="WaitEventAction" value="tutorial40" node="1"/></step>)";
  // Without a second step the table ends after step 1, so the report that finishes that step also
  // finishes the tutorial.
  if (!secondStep.empty())
    xml += R"(<step id="2" savePoint="false">)" + secondStep +
           R"(<action name="WaitEventAction" value="tutorial40" node="2"/></step>)";
  return xml + "</tutorial></tutorials>";
}

// An entry of centerOnPt reads "1,width,height,x,y,mode" in design units of 768 by 1024, and
// several entries are joined with semicolons. For example "1,50,50,500,600,1" is a 50 by 50 area
// whose corner is at (500, 600). The direction sent is 0 whatever the arguments.
std::string mask(int type, const std::string& centerOnPt = "", int isArrow = 1) {
  return R"(<action name="ShowMaskAction" type=")" + std::to_string(type) + R"(" centerOnPt=")" + centerOnPt +
         R"(" isArrow=")" + std::to_string(isArrow) + R"(" direction="0"/>)";
}

// The screen below the tutorial layer: counts the touches that reach it.
struct ScreenBelow {
  // Build this after the TutorialStage, since it takes the screen size from GameConfig once, here.
  // Index 0 puts the quad under whatever else the stage holds, so it gets only the touches the
  // tutorial layer lets through. The listener captures this, so the object must stay where it was
  // built while touches can arrive.
  explicit ScreenBelow(engine::TestDriver& driver) {
    const auto& config = GameConfig::getInstance();
    quad = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight));
    quad->setName("screenBelow");
    driver.stage()->addChildAt(quad, 0);
    conn = quad->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
      // The listener is handed the base event, so the cast picks out touches. Counting only the
      // Ended phase makes one tap add one, not one for each phase.
      auto* t = dynamic_cast<engine::TouchEvent*>(&e);
      if (t && t->getTouch(quad.get(), engine::TouchPhase::Ended)) ++taps;
    });
  }
  std::shared_ptr<engine::Quad> quad;
  int taps = 0;
  engine::Connection conn;
};

TEST(TutorialMask, AHoleFollowsItsPanelOnEachDeviceAndOnlyItPassesTouches) {
  struct Case {
    int w, h;
    engine::Rectangle hole;
  };
  // Step 3 of the first fight tutorial: a mode-4 hole over the stage node.
  const Case cases[] = {
      {768, 1024, {230, 460, 165, 185}},
      {768, 1136, {230, 516, 165, 185}},      // 112 taller: centred, so 56 lower
      {1536, 2048, {460, 920, 330, 370}},     // twice the design: twice everything
  };
  // The stage and the screen below are built afresh for each device, so the tap count starts at 0
  // in every case.
  for (const auto& c : cases) {
    TutorialStage stage(c.w, c.h, tutorialTable(oneStep(mask(3, "1,165,185,230,460,4"))));
    ScreenBelow below(stage.driver);
    stage.open(40);
    auto view = stage.view();
    ASSERT_TRUE(view->maskMC()->visible());
    // The arrow is expected on the middle of the hole. On the first device that is 230 + 82.5 =
    // 312.5 across and 460 + 92.5 = 552.5 down; on the taller one it is 56 lower, at 608.5.
    const float cx = c.hole.x + c.hole.width / 2, cy = c.hole.y + c.hole.height / 2;
    EXPECT_FLOAT_EQ(view->tutorialArrow_panel()->x(), cx) << c.h;
    EXPECT_FLOAT_EQ(view->tutorialArrow_panel()->y(), cy) << c.h;
    EXPECT_TRUE(view->tutorialArrow_panel()->visible());

    // The middle and two opposite corners, 2 points in from the edges, so that a hole of the wrong
    // size or place fails and not just a missing one.
    const std::pair<float, float> inside[] = {{cx, cy}, {c.hole.x + 2, c.hole.y + 2},
                                              {c.hole.right() - 2, c.hole.bottom() - 2}};
    for (auto [x, y] : inside) stage.driver.tapAt(x, y);
    EXPECT_EQ(below.taps, 3) << c.w << "x" << c.h << ": touches inside the hole reach the screen";
    // One point 3 outside each side of the hole, then two near opposite corners of the device. The
    // count is not reset, so it must stay at the 3 taps from inside.
    const std::pair<float, float> outside[] = {{c.hole.x - 3, cy}, {c.hole.right() + 3, cy}, {cx, c.hole.y - 3},
                                               {cx, c.hole.bottom() + 3}, {5, 5}, {c.w - 5.0f, c.h - 5.0f}};
    for (auto [x, y] : outside) stage.driver.tapAt(x, y);
    EXPECT_EQ(below.taps, 3) << c.w << "x" << c.h << ": the shield takes every other touch";
  }
}

TEST(TutorialMask, HolesAtTheEdgesGetNoShieldOnThoseSides) {
  struct Case {
    const char* entry;
    std::size_t quads;
  };
  // The shield is made of strips around the hole, and a side where the hole leaves no room gets
  // none. In the fourth case 668 + 100 = 768 and 924 + 100 = 1024, so only the left and top strips
  // remain.
  const Case cases[] = {
      {"1,100,100,300,300,1", 4},
      {"1,100,100,0,300,1", 3},    // touches the left edge
      {"1,100,100,300,0,1", 3},    // the top edge
      {"1,100,100,668,924,1", 2},  // reaches the right and bottom edges
      {"1,768,1024,0,0,1", 0},     // the whole screen is the hole
  };
  for (const auto& c : cases) {
    TutorialStage stage(768, 1024, tutorialTable(oneStep(mask(3, c.entry))));
    stage.open(40);
    // The container is expected even when the whole screen is the hole; it then has no children.
    auto shield = stage.view()->maskMC()->getChildByName("maskedmc");
    ASSERT_TRUE(shield) << c.entry;
    EXPECT_EQ(std::dynamic_pointer_cast<engine::DisplayObjectContainer>(shield)->numChildren(), c.quads) << c.entry;
  }
}

TEST(TutorialMask, TheFirstEntryMakesTheHoleAndTheArrowPointsAtTheLast) {
  // The arrow belongs at the middle of the second entry: 500 + 25 = 525 and 600 + 25 = 625. That
  // spot is tapped first, while the count is still 0, so a hole there could not be mistaken for
  // the first entry's.
  TutorialStage stage(768, 1024, tutorialTable(oneStep(mask(3, "1,100,100,100,100,1;1,50,50,500,600,1"))));
  ScreenBelow below(stage.driver);
  stage.open(40);
  auto view = stage.view();
  EXPECT_FLOAT_EQ(view->tutorialArrow_panel()->x(), 525);
  EXPECT_FLOAT_EQ(view->tutorialArrow_panel()->y(), 625);
  stage.driver.tapAt(525, 625);
  EXPECT_EQ(below.taps, 0) << "the second entry makes no hole";
  stage.driver.tapAt(150, 150);
  EXPECT_EQ(below.taps, 1);
}

TEST(TutorialMask, DimmingTypesTakeEveryTouchAndTypeFourHidesNothing) {
  struct Case {
    int type;
    const char* entries;
    bool dimmed;
    bool arrow;
    int tapsBelowTheDesignArea;
  };
  const Case cases[] = {
      {1, "", true, false, 0},
      {2, "", true, false, 0},
      {2, "1,100,100,100,100,1", true, false, 0},  // entries of a dimming mask make no arrow
      {4, "1,100,100,100,100,1", false, true, 0},  // the mask picture covers the device
      {4, "", false, false, 1},                    // the quad alone covers the design size only
  };
  for (const auto& c : cases) {
    // The device is 112 taller than the design, which is what tells a quad of full-screen size
    // from one of design size.
    TutorialStage stage(768, 1136, tutorialTable(oneStep(mask(c.type, c.entries))));
    ScreenBelow below(stage.driver);
    stage.open(40);
    auto view = stage.view();
    auto quad = std::dynamic_pointer_cast<engine::Quad>(view->maskMC()->getChildByName("maskQuad"));
    ASSERT_TRUE(quad) << c.type;
    if (c.dimmed) {
      EXPECT_FLOAT_EQ(quad->alpha(), 0.5f) << c.type;
      EXPECT_FLOAT_EQ(quad->quadWidth(), 768) << "the device's full screen";
      EXPECT_FLOAT_EQ(quad->quadHeight(), 1136);
    } else {
      // A type 4 quad is fully transparent but still takes touches, as the taps below check.
      EXPECT_FLOAT_EQ(quad->alpha(), 0.0f) << c.type;
    }
    EXPECT_EQ(view->tutorialArrow_panel()->visible(), c.arrow) << c.type << " " << c.entries;
    // The first point lies inside the entry's area, which would be a hole under type 3. The others
    // sit near the bottom and top of the design area. A design-size quad centred on this device
    // would cover only 56 to 1080, so the tap at y 20 also shows that it starts at the top.
    for (auto [x, y] : {std::pair{150.0f, 150.0f}, std::pair{384.0f, 1000.0f}, std::pair{700.0f, 20.0f}})
      stage.driver.tapAt(x, y);
    EXPECT_EQ(below.taps, 0) << "type " << c.type << " lets no touch through";
    // At y 1100 the tap is below the design's 1024 but still on the 1136 device, so only a mask
    // that covers the whole device stops it.
    stage.driver.tapAt(384, 1100);
    EXPECT_EQ(below.taps, c.tapsBelowTheDesignArea) << "type " << c.type << " " << c.entries;
  }
}

struct GlowAtlas {
  // Registers a small atlas of three guang_panel frames and makes the asset store UIMediator's
  // texture list. This has to be in place before the tutorial opens.
  GlowAtlas() {
    auto& store = GameConfig::getInstance().assetManager();
    auto atlas = std::make_shared<engine::TextureAtlas>(engine::Texture::fromPixels(240, 60, nullptr), R"(
      <TextureAtlas imagePath="nowActivity.png">
        <SubTexture name="guang_panel0000" x="0" y="0" width="60" height="60"/>
        <SubTexture name="guang_panel0001" x="60" y="0" width="60" height="60"/>
        <SubTexture name="guang_panel0002" x="120" y="0" width="60" height="60"/>
      </TextureAtlas>)");
    store.addTextureAtlas("nowActivity", atlas);
    UIMediator::getInstance().setUiTextureList(&store);
  }
  // The asset store is shared through GameConfig, so the atlas is taken out again to keep it from
  // later cases.
  ~GlowAtlas() { GameConfig::getInstance().assetManager().removeTextureAtlas("nowActivity"); }
};

TEST(TutorialMask, TheArrowGlowsBelowAndPulsesUntilItsStepEnds) {
  // Declared before the stage so that it is destroyed after it: the atlas outlives the view that
  // uses its frames.
  GlowAtlas glow;
  TutorialStage stage(768, 1024, tutorialTable(oneStep(mask(3, "1,100,100,300,300,1"))));
  stage.open(40);
  auto panel = stage.view()->tutorialArrow_panel();
  auto arrow = panel->sonDisplay("tutorialArrow_Image");
  ASSERT_TRUE(arrow);
  auto clip = panel->getChildByName("guang_mc");
  ASSERT_TRUE(clip);
  EXPECT_LT(panel->getChildIndex(clip.get()), panel->getChildIndex(arrow.get())) << "the glow lies below the arrow";
  EXPECT_TRUE(engine::Juggler::getInstance().contains(std::dynamic_pointer_cast<engine::IAnimatable>(clip)));

  // At 60 frames a second, 45 frames are 0.75 s, one half of the pulse.
  stage.driver.runFrames(45);
  EXPECT_NEAR(arrow->scaleX(), 0.85f, 0.01f) << "shrunk over 0.75 s";
  stage.driver.runFrames(45);
  EXPECT_NEAR(arrow->scaleX(), 1.0f, 0.01f) << "and back over the next 0.75 s";
  // Stops partway into the next shrink, so the scale of 1 expected after the step's end has to
  // come from a reset and not from the pulse happening to be there.
  stage.driver.runFrames(20);

  stage.report(40, 1);
  EXPECT_FALSE(panel->getChildByName("guang_mc")) << "the step's end takes the glow away";
  // The case still holds the clip, so it can ask the juggler about it after the panel has let it
  // go.
  EXPECT_FALSE(engine::Juggler::getInstance().contains(std::dynamic_pointer_cast<engine::IAnimatable>(clip)));
  EXPECT_FLOAT_EQ(arrow->scaleX(), 1.0f);
  stage.driver.runFrames(30);
  EXPECT_FLOAT_EQ(arrow->scaleX(), 1.0f) << "the pulse has stopped";
  EXPECT_FALSE(stage.view()->maskMC()->visible());
  EXPECT_EQ(stage.view()->maskMC()->numChildren(), 0u);
}

TEST(TutorialArrow, TheArrowStandsAndTurnsAsItsStepSaysAndKeepsTheTurn) {
  struct Case {
    int w, h;
    float x, y;
  };
  // The arrow's place is stretched with the screen, not centred as a mode 4 hole is: on the taller
  // device y becomes 200 * 1136 / 1024 = 221.875, not 256.
  const Case cases[] = {
      {768, 1024, 100, 200},
      {768, 1136, 100, 200.0f * 1136 / 1024},  // height ratio for y, width scale for x
      {1536, 2048, 200, 400},
  };
  for (const auto& c : cases) {
    TutorialStage stage(c.w, c.h,
                        tutorialTable(oneStep(R"(<action name="ShowArrowAction" gridX="100" gridY="200" direction="2"/>)",
                                              mask(3, "1,100,100,300,300,1"))));
    stage.open(40);
    auto panel = stage.view()->tutorialArrow_panel();
    EXPECT_TRUE(panel->visible());
    EXPECT_FLOAT_EQ(panel->x(), c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(panel->y(), c.y) << c.w << "x" << c.h;
    EXPECT_NEAR(panel->rotation(), 3.14f, 1e-4f) << "two quarter turns of 1.57";
    // The mask of step 2 carries direction 0, yet the half turn from step 1 is expected to stay.
    stage.report(40, 1);
    EXPECT_TRUE(panel->visible()) << "the next step's mask shows the arrow";
    EXPECT_NEAR(panel->rotation(), 3.14f, 1e-4f) << "with the turn it was given";
  }
}

// With isSkip 1 the dialog holds its step until a tap; with 0 the step goes on at once. The text
// is in CDATA so that its font tags arrive as text and are not parsed as XML.
std::string dialog(int isSkip, const std::string& speaker = "15011005,200,600,1.4",
                   const std::string& box = "0,0,0,0,0") {
  return R"(<action name="ShowDialogAction" speaker=")" + speaker + R"(" DialogBox=")" + box + R"(" isSkip=")" +
         std::to_string(isSkip) + R"("><![CDATA[点一下<font color='#FFCC00'>关卡</font>看看。]]></action>)";
}

TEST(TutorialDialog, ADialogShowsItsSpeakerAndTextAndEndsOnATap) {
  TutorialStage stage(768, 1136, tutorialTable(oneStep(dialog(1))));
  stage.open(40);
  auto view = stage.view();
  auto panel = view->tutorialWord_panel();
  ASSERT_TRUE(panel->visible());
  ASSERT_TRUE(view->NPCName_txt());
  EXPECT_EQ(view->NPCName_txt()->text(), "玄武");
  EXPECT_EQ(view->dialogText(), "点一下<font color='#FFCC00'>关卡</font>看看。");
  EXPECT_TRUE(view->narratorMC()->visible());
  EXPECT_FLOAT_EQ(panel->y() + panel->height(), 1136) << "at the foot of the screen";
  EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->name, "ShowDialogAction");

  // A report that comes while the dialog is still up is not saved for later: after the tap the
  // wait is still standing, and it takes the second report below to end the step.
  stage.report(40, 1);
  EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->name, "ShowDialogAction") << "the wait comes after";
  stage.driver.tap(panel);
  ASSERT_EQ(TutorialEventManager::getInstance().currentEntry()->name, "WaitEventAction");
  EXPECT_TRUE(panel->visible()) << "shown until the step ends";
  stage.report(40, 1);
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(view->dialogText(), "");
}

TEST(TutorialDialog, ATapOnTheDimmedScreenDismissesTheDialogAfterAMask) {
  TutorialStage stage(768, 1024, tutorialTable(oneStep(mask(2) + dialog(1))));
  stage.open(40);
  // The tap lands near the top, away from the dialog at the foot, so it is the mask that must pass
  // it on as the dismissal.
  stage.driver.tapAt(400, 100);
  EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->name, "WaitEventAction");
}

TEST(TutorialDialog, ADialogThatDoesNotWaitGoesOnAtOnce) {
  TutorialStage stage(768, 1024, tutorialTable(oneStep(dialog(0))));
  stage.open(40);
  EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->name, "WaitEventAction");
  EXPECT_TRUE(stage.view()->tutorialWord_panel()->visible()) << "it stays while the rest of the step runs";
}

TEST(TutorialDialog, ADialogWithNothingToTapDoesNotHoldTheTutorial) {
  struct Case {
    const char* label;
    std::string actions;
    bool waits;
  };
  // All three ask for a tap with isSkip 1. A dialog lacking its speaker or box is not shown, so
  // waiting would leave the player stuck, unless an earlier mask in the step can take the tap.
  const Case cases[] = {
      {"no speaker", dialog(1, ""), false},
      {"no dialog box", dialog(1, "15011005,200,600,1.4", ""), false},
      {"no dialog, but a mask to tap", mask(2) + dialog(1, ""), true},
  };
  for (const auto& c : cases) {
    TutorialStage stage(768, 1024, tutorialTable(oneStep(c.actions)));
    stage.open(40);
    EXPECT_FALSE(stage.view()->tutorialWord_panel()->visible()) << c.label;
    EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->name, c.waits ? "ShowDialogAction" : "WaitEventAction")
        << c.label;
  }
}

TEST(TutorialScenes, ScreenMovesGoToTheirScreensAndCompleteAtOnce) {
  struct Case {
    const char* action;
    std::vector<std::string> screens;
  };
  // Only type 3 with a command moves the screen. The other rows must move nothing and still
  // complete, or the tutorial would stop there.
  const Case cases[] = {
      {R"(<action name="GotoSceneAction" type="3" command="scenes_main_view"/>)", {"scenes_main_view"}},
      {R"(<action name="GotoSceneAction" type="3" command="scenes_bright_view" commandData="x"/>)", {"scenes_bright_view"}},
      {R"(<action name="GotoSceneAction" type="3" command=""/>)", {}},
      {R"(<action name="GotoSceneAction" type="1" command="scenes_main_view"/>)", {}},
      {R"(<action name="GotoSceneAction" type="7" command="scenes_main_view"/>)", {}},
  };
  for (const auto& c : cases) {
    TutorialStage stage(768, 1024, tutorialTable(oneStep(c.action)));
    // The log has to listen before open(), because the move is made while the step is being
    // opened.
    SceneLog scenes;
    stage.open(40);
    EXPECT_EQ(scenes.names, c.screens) << c.action;
    EXPECT_EQ(TutorialEventManager::getInstance().currentEntry()->name, "WaitEventAction") << c.action;
  }
}

TEST(TutorialScenes, AScreenThatReportsAsItOpensIsHeard) {
  // The handler reports from inside the move, before the step has reached its wait. That early
  // report must still count, so the tutorial is on step 2 as soon as open() returns.
  TutorialStage stage(768, 1024, tutorialTable(oneStep(R"(<action name="GotoSceneAction" type="3" command="scenes_main_view"/>)",
                                                       mask(2))));
  // The screen is built inside the move and reports at once.
  auto c = GameSignals::scenesViewSignal.add([&](const Payload&) { stage.report(40, 1); });
  stage.open(40);
  EXPECT_EQ(stage.step(), 2);
}

TEST(TutorialScenes, AScreenMoveCarriesItsData) {
  TutorialStage stage(768, 1024,
                      tutorialTable(oneStep(R"(<action name="GotoSceneAction" type="3" command="scenes_team_view" commandData="team_list_view"/>)")));
  // Starts as null, so the comparison also fails if no move is signalled.
  nlohmann::json data;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { data = p.value("data"); });
  stage.open(40);
  EXPECT_EQ(data, "team_list_view");
}

}  // namespace
}  // namespace dorvane
