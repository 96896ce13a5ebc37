// The debug console: inert until registered, then a toggle button that shows and hides the panel
// of log lines.

#include <gtest/gtest.h>

#include <string>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/utils/debug/DebugConst.h"
#include "application/utils/debug/DebugMediator.h"
#include "engine/display/FontRegistry.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/DeviceServices.h"
#include "tests/client/support/ClientTestSupport.h"
#include "vollun.h"

namespace dorvane {
namespace {

void append(const DebugInfoVO& line) {
  GameSignals::dubugSignal.dispatch(Payload::named(DebugConst::APPEND_DEBUG_INFO).withAny("data", line));
}

void toggle() { GameSignals::dubugSignal.dispatch(Payload::named(DebugConst::SHOW_DEBUG_MAIN_UI)); }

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
  EXPECT_EQ(GameSignals::dubugSignal.numListeners(), 1u);
}

TEST_F(DebugConsole, ToggleButtonShowsAndHidesThePanelAndKeepsLines) {
  mediator.onRegister();
  ASSERT_TRUE(mediator.callBtn());
  const auto& btn = mediator.callBtn()->btn();
  EXPECT_EQ(btn->name(), "DEFAULT_BUTTON");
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
  EXPECT_FALSE(mediator.mainUI()->parent());

  append(DebugInfoVO("while hidden"));
  toggle();
  EXPECT_TRUE(mediator.mainUI()->isShow());
  EXPECT_NE(mediator.mainUI()->textArea()->text().find("while hidden"), std::string::npos);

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
  ui->appendDebugInfo(DebugInfoVO("<a href='x'>", "#ff0000", 20));
  EXPECT_NE(ui->textArea()->text().find("<p><font color=\"#ff0000\" size=\"20\">&lt;a href=&#39;x&#39;&gt;</font></p>"),
            std::string::npos);
  ui->appendDebugInfo(DebugInfoVO("x", "\" onclick=\"", 12));
  EXPECT_NE(ui->textArea()->text().find("<font color=\"#FFFFFF\" size=\"12\">x</font>"), std::string::npos)
      << "a colour that is not #rrggbb becomes white";
  ui->clear();
  EXPECT_EQ(ui->textArea()->text(), "");
  EXPECT_FLOAT_EQ(ui->clearButton()->x(), 120);
  EXPECT_FLOAT_EQ(ui->clearButton()->y(), 606);
}

class QuietDevice : public DeviceServices {
 public:
  void keepAwake(bool) override {}
  void setFullScreen(bool) override {}
  std::string osMaker() const override { return "Linux"; }
};

TEST(DebugConsoleEntry, TheEntryRegistersTheConsoleOnlyInDebugBuilds) {
  engine::TestDriver driver;
  auto entry = vollun::create(driver.app(), std::make_unique<QuietDevice>());
  driver.overlay()->addChild(entry);
  ASSERT_TRUE(entry->debugHost());
  toggle();
#ifdef DORVANE_DEBUG_CONSOLE
  EXPECT_EQ(entry->debugHost()->numChildren(), 2) << "the toggle button and the shown panel";
#else
  EXPECT_EQ(entry->debugHost()->numChildren(), 0) << "no button, no panel, the request ignored";
#endif
  driver.overlay()->removeChild(entry);
}

}  // namespace
}  // namespace dorvane
