// The debug console: inert until registered, then a toggle button that shows and hides the panel
// of log lines, and a statement line that opens any name of the screen table and starts fights.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/utils/debug/DebugConst.h"
#include "application/model/ModuleProxy.h"
#include "application/utils/debug/DebugMediator.h"
#include "application/utils/debug/DebugStatement.h"
#include "engine/display/FontRegistry.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/DeviceServices.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"
#include "vollun.h"

namespace dorvane {
namespace {

// Drives the debug console through its signal, its toggle button and its statement line, and reads
// the results from the panel's text, the display layer and the two signals that open screens.
// DebugMediator listens from its construction but acts only after onRegister, which builds the
// button and the hidden panel. Log lines and toggles arrive on dubugSignal, while a typed
// statement either opens a screen or goes to the replaceable fightStarter. The last tests start
// the whole entry to see whether the console appears there.
void append(const DebugInfoVO& line) {
  GameSignals::dubugSignal.dispatch(Payload::named(DebugConst::APPEND_DEBUG_INFO).withAny("data", line));
}

// Sends the show-or-hide request by signal instead of tapping the button, so it can also be sent
// when no button exists.
void toggle() { GameSignals::dubugSignal.dispatch(Payload::named(DebugConst::SHOW_DEBUG_MAIN_UI)); }

// The mediator is given the layer when it is constructed, so the layer has to be declared before
// it. Registration is left to each test, as some check the state before it.
class DebugConsole : public ::testing::Test {
 protected:
  DebugConsole() {
    engine::FontRegistry::getInstance().setDefaultFont((testing::builtAppDir() / "fonts" / "default.ttc").string());
    driver.overlay()->addChild(layer);
  }
  engine::TestDriver driver;
  engine::SpritePtr layer = engine::Sprite::create();
  DebugMediator mediator{layer};
};

TEST_F(DebugConsole, RequestsBeforeRegistrationChangeNothing) {
  toggle();
  append(DebugInfoVO("hello"));
  mediator.showOrHideDebugMainUI();
  EXPECT_EQ(layer->numChildren(), 0);
  EXPECT_FALSE(mediator.mainUI());
  // The one listener is already there without onRegister, so the requests above did reach the
  // mediator and were ignored by it.
  EXPECT_EQ(GameSignals::dubugSignal.numListeners(), 1u);
}

TEST_F(DebugConsole, ToggleButtonShowsAndHidesThePanelAndKeepsLines) {
  mediator.onRegister();
  ASSERT_TRUE(mediator.callBtn());
  const auto& btn = mediator.callBtn()->btn();
  EXPECT_EQ(btn->name(), "DEFAULT_BUTTON");
  // The button sits 60 from the right edge: a screen 768 wide puts it at x 708.
  EXPECT_FLOAT_EQ(btn->x(), static_cast<float>(GameConfig::getInstance().stageFullWidth) - 60);
  EXPECT_FLOAT_EQ(btn->y(), 0);
  ASSERT_TRUE(mediator.mainUI());
  EXPECT_FALSE(mediator.mainUI()->isShow()) << "built, not shown";
  driver.runFrames(1);

  ASSERT_TRUE(driver.tap(btn));
  driver.runFrames(1);
  EXPECT_TRUE(mediator.mainUI()->isShow());
  EXPECT_EQ(mediator.mainUI()->parent(), layer.get());
  ASSERT_TRUE(driver.tap(btn));
  driver.runFrames(1);
  EXPECT_FALSE(mediator.mainUI()->isShow());
  // Hiding takes the panel out of the layer but does not destroy it, which is why its text
  // survives.
  EXPECT_FALSE(mediator.mainUI()->parent());

  // Appended while the panel has no parent; the line must still be there at the next showing.
  append(DebugInfoVO("while hidden"));
  toggle();
  EXPECT_TRUE(mediator.mainUI()->isShow());
  EXPECT_NE(mediator.mainUI()->textArea()->text().find("while hidden"), std::string::npos);

  // Clears the display only. The panel object can still be asked for its parent afterwards, while
  // the button is gone.
  mediator.onRemove();
  EXPECT_FALSE(mediator.mainUI()->parent());
  EXPECT_FALSE(mediator.callBtn());
  EXPECT_EQ(layer->numChildren(), 0);
  EXPECT_EQ(GameSignals::dubugSignal.numListeners(), 1u) << "the listener stays";
}

TEST_F(DebugConsole, LinesAreParagraphsInTheirColourAndSizeWithOutsideTextEscaped) {
  mediator.onRegister();
  const auto& ui = mediator.mainUI();
  ui->appendDebugInfo(DebugInfoVO("plain"));
  EXPECT_EQ(ui->textArea()->text(), "<p><font color=\"#FFFFFF\" size=\"16\">plain</font></p>") << "white at 16";
  // From here on the checks search the text instead of comparing all of it, because each line is
  // added behind the earlier ones.
  ui->appendDebugInfo(DebugInfoVO("<a href='x'>", "#ff0000", 20));
  EXPECT_NE(ui->textArea()->text().find("<p><font color=\"#ff0000\" size=\"20\">&lt;a href=&#39;x&#39;&gt;</font></p>"),
            std::string::npos);
  // The quote in this colour would end the attribute and start another one, so the colour is
  // replaced while the size of 12 is kept.
  ui->appendDebugInfo(DebugInfoVO("x", "\" onclick=\"", 12));
  EXPECT_NE(ui->textArea()->text().find("<font color=\"#FFFFFF\" size=\"12\">x</font>"), std::string::npos)
      << "a colour that is not #rrggbb becomes white";
  ui->clear();
  EXPECT_EQ(ui->textArea()->text(), "");
  EXPECT_FLOAT_EQ(ui->clearButton()->x(), 120);
  EXPECT_FLOAT_EQ(ui->clearButton()->y(), 606);
}

// The shipped screen table, and recorders of the two routing signals.
class DebugStatements : public DebugConsole {
 protected:
  // The screen table has to be loaded before a statement can find a name in it, and the panel has
  // to be shown before its run button can be tapped.
  DebugStatements() {
    ModuleProxy::getInstance().setModule(testing::shippedModules());
    mediator.onRegister();
    toggle();
    driver.runFrames(1);
  }
  // Both singletons outlive the fixture. The table is emptied again and the default starter put
  // back, because a test may have installed a lambda that refers to its own locals.
  ~DebugStatements() override {
    ModuleProxy::getInstance().setModule(nlohmann::json::array());
    DebugStatement::getInstance().fightStarter = &DebugStatement::openFightScene;
  }
  // Types the statement and taps the run button, as the developer does.
  void run(const std::string& statement) {
    mediator.mainUI()->statementInput()->setText(statement);
    ASSERT_TRUE(driver.tap(mediator.mainUI()->runButton()));
  }
  // Searches everything logged so far, so a text left by an earlier statement would match too;
  // expected texts within a test should differ.
  bool shows(const std::string& text) const {
    return mediator.mainUI()->textArea()->text().find(text) != std::string::npos;
  }
  // Declared ahead of the connections, whose lambdas fill them. The recorders are in place before
  // the constructor body runs.
  std::vector<Payload> scenes, popups;
  engine::Connection s = GameSignals::scenesViewSignal.add([this](const Payload& p) { scenes.push_back(p); });
  engine::Connection q = GameSignals::popupViewSignal.add([this](const Payload& p) { popups.push_back(p); });
};

TEST_F(DebugStatements, OpenRaisesAnyScreenTableNameOnItsLayersSignalWithItsData) {
  run("open scenes_team_view {\"index\": 2}");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].name(), "scenes_team_view");
  EXPECT_EQ(scenes[0].value("data"), (nlohmann::json{{"index", 2}}));
  EXPECT_EQ(mediator.mainUI()->statementInput()->text(), "") << "the line is emptied";
  EXPECT_TRUE(shows("opened scenes_team_view"));

  // Extra spaces before, between and after the words do not matter, and this name comes out on the
  // popup signal, not the scene signal.
  run("  open   popup_star_view  ");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].name(), "popup_star_view");
  EXPECT_FALSE(popups[0].has("data")) << "no data typed, none sent";

  // Enter runs the line too.
  mediator.mainUI()->statementInput()->setText("open scenes_main_view");
  mediator.mainUI()->statementInput()->enterSignal.dispatch();
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1].name(), "scenes_main_view");

  const std::pair<const char*, const char*> refused[] = {
      {"open scenes_nowhere_view", "no such name in the screen table"},
      {"open scenes_team_view {index", "the data is not JSON"},
      {"open", "which screen?"},
      {"teleport home", "unknown command: teleport"},
  };
  for (const auto& [statement, why] : refused) {
    run(statement);
    EXPECT_TRUE(shows(why)) << statement;
  }
  EXPECT_EQ(scenes.size(), 2u) << "nothing refused was raised";
  EXPECT_EQ(popups.size(), 1u);

  // Only typed, not run, so that the screenshot shows a filled statement line.
  mediator.mainUI()->statementInput()->setText("fight 9");
  const auto shot = dorvane::testing::tempShot("dorvane-debug-console.png");
  driver.runFrames(1);
  ASSERT_TRUE(driver.screenshot(shot.string()));
  // The variable just has to be set for the picture to be kept; its value is not looked at.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(shot);
}

TEST_F(DebugStatements, FightHandsTheKindAndDataToTheFightStarter) {
  std::vector<std::pair<int, nlohmann::json>> started;
  // Records the calls in place of starting a fight. It refers to the local list, so it must be
  // replaced before the test ends.
  DebugStatement::getInstance().fightStarter = [&](int type, const nlohmann::json& data) {
    started.emplace_back(type, data);
  };
  run("fight 1 {\"pid\": 810101, \"plevel\": 1}");
  run("fight 9");
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].first, 1);
  EXPECT_EQ(started[0].second, (nlohmann::json{{"pid", 810101}, {"plevel", 1}}));
  EXPECT_EQ(started[1].first, 9);
  EXPECT_EQ(started[1].second, nlohmann::json::object()) << "no data is an empty object";
  // The kind has to be a number as a whole, so 9x fails although it begins with a digit; the last
  // statement has a valid kind but broken data.
  for (const char* statement : {"fight", "fight nine", "fight 9x", "fight 1 {pid"}) run(statement);
  EXPECT_EQ(started.size(), 2u) << "a kind that is no number or data that is no JSON starts nothing";
  EXPECT_TRUE(shows("the kind must be a number"));

  // Until the fight entry takes it over, the start opens the battle scene with {type, data}.
  DebugStatement::getInstance().fightStarter = &DebugStatement::openFightScene;
  run("fight 9");
  // A count of one also shows that none of the earlier fight statements opened a scene.
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].name(), "scenes_fight_view");
  EXPECT_EQ(scenes[0].value("data"), (nlohmann::json{{"type", 9}, {"data", nlohmann::json::object()}}));
}

TEST_F(DebugConsole, StatementsBeforeRegistrationRunNothing) {
  int opened = 0;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload&) { ++opened; });
  // The table is loaded so that the name is a valid one, leaving the missing registration as the
  // only reason for nothing to open.
  ModuleProxy::getInstance().setModule(testing::shippedModules());
  GameSignals::dubugSignal.dispatch(
      Payload::named(DebugConst::DEBUG_STATEMENT_EXECUTE).with("data", "open scenes_main_view"));
  ModuleProxy::getInstance().setModule(nlohmann::json::array());
  EXPECT_EQ(opened, 0);
}

// Satisfies the device interface without touching the machine: the two requests do nothing and the
// maker is a fixed text.
class QuietDevice : public DeviceServices {
 public:
  void keepAwake(bool) override {}
  void setFullScreen(bool) override {}
  std::string osMaker() const override { return "Linux"; }
};

TEST(DebugConsoleEntry, TheEntryRegistersTheConsoleWhenAskedInABuildThatCarriesIt) {
  engine::TestDriver driver;
  auto entry = vollun::create(driver.app(), std::make_unique<QuietDevice>());
  // Asked for before the entry joins the overlay, so the wish is known by the time it is on
  // display.
  entry->setDebugConsole(true);
  driver.overlay()->addChild(entry);
  ASSERT_TRUE(entry->debugHost());
  toggle();
  // Whether the console is included is settled when the program is built, so the one test holds
  // for both kinds of build.
  if (vollun::debugConsoleBuilt()) {
    EXPECT_EQ(entry->debugHost()->numChildren(), 2) << "the toggle button and the shown panel";
  } else {
    EXPECT_EQ(entry->debugHost()->numChildren(), 0) << "no button, no panel, the request ignored";
  }
  driver.overlay()->removeChild(entry);
}

TEST(DebugConsoleEntry, UnaskedTheEntryShowsNoConsoleInAnyBuild) {
  engine::TestDriver driver;
  auto entry = vollun::create(driver.app(), std::make_unique<QuietDevice>());
  driver.overlay()->addChild(entry);
  ASSERT_TRUE(entry->debugHost());
  // The request is sent as in the test above, but without setDebugConsole the result must be empty
  // even where the console is built in.
  toggle();
  EXPECT_EQ(entry->debugHost()->numChildren(), 0) << "no button, no panel, the request ignored";
  driver.overlay()->removeChild(entry);
}

}  // namespace
}  // namespace dorvane
