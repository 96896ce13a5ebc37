// The settings scene: its registered views, full views against overlays, a second overlay
// replacing the first with its dimming quad, and the bottom bar while an overlay is open.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/armedEquip/ArmedEquipListPopuoView.h"
#include "application/view/ui/components/setting/HeadListPopuoView.h"
#include "application/view/ui/components/setting/HelpContentlPopuoView.h"
#include "application/view/ui/components/setting/HelpListPopuoView.h"
#include "application/view/ui/components/setting/SystemSetListPopuoView.h"
#include "application/view/ui/components/setting/SettingSceneManager.h"
#include "tests/client/scenes/PlainSceneFixture.h"

namespace dorvane {
namespace {

// Opens a SettingSceneManager, sends it named requests over settingViewSignal and reads the result
// straight after the dispatch. A request leads either to a full view, found in baseSprite, or to
// an overlay above it, found in showView() together with one dimming quad. A full view clears an
// open overlay, while an overlay leaves the full view in place. The signal and the BottomManager
// outlive a test, so the tests end with delPanel(), after which the signal has no listeners.
class SettingScene : public testing::PlainSceneFixture {};

// The two places to look differ by request: the help list and the equipment list replace
// baseSprite, while the avatar chooser and the help text are found through showView().
TEST_F(SettingScene, EachSettingsNameShowsItsRegisteredView) {
  auto settings = open<SettingSceneManager>();
  // No request has been sent yet, so this is the view the scene puts up by itself when it is
  // added.
  EXPECT_TRUE(std::dynamic_pointer_cast<SystemSetListPopuoView>(settings->baseSprite)) << "the list first";
  GameSignals::settingViewSignal.dispatch(Payload::named("help_scenes_view"));
  EXPECT_TRUE(std::dynamic_pointer_cast<HelpListPopuoView>(settings->baseSprite));
  EXPECT_EQ(settings->baseSprite->parent(), settings.get());
  GameSignals::settingViewSignal.dispatch(Payload::named("armed_equip_scenes_view"));
  EXPECT_TRUE(std::dynamic_pointer_cast<ArmedEquipListPopuoView>(settings->baseSprite));
  GameSignals::settingViewSignal.dispatch(Payload::named("change_head_scenes_view"));
  EXPECT_TRUE(std::dynamic_pointer_cast<HeadListPopuoView>(settings->showView()));
  GameSignals::settingViewSignal.dispatch(Payload::named("help_context_scenes_view").with("help", {{"id", 4}}));
  EXPECT_TRUE(std::dynamic_pointer_cast<HelpContentlPopuoView>(settings->showView()));
  settings->delPanel();
}

// Follows one overlay from opening to its end. The bar loses touch as soon as the help text opens
// and gets it back after the closing animation, not at the call to close().
TEST_F(SettingScene, TheBottomBarTakesNoTouchWhileTheHelpTextIsOpen) {
  auto settings = open<SettingSceneManager>();
  GameSignals::settingViewSignal.dispatch(Payload::named("help_scenes_view"));
  GameSignals::settingViewSignal.dispatch(
      Payload::named("help_context_scenes_view").with("help", {{"id", 1001}, {"context", "A#,#b"}}));
  auto text = std::dynamic_pointer_cast<HelpContentlPopuoView>(settings->showView());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->help().id, 1001);
  auto& bar = BottomManager::getInstance();
  EXPECT_FALSE(bar.touchable());
  // Lets the text stay open for 30 frames before it is closed, so the lock is also seen to outlast
  // that time.
  driver.runFrames(30);
  text->close();
  // close() just starts the shrinking. The bar is still locked here, and the unlock, the loss of
  // the dim quad and the text's removal come during the next 30 frames.
  EXPECT_FALSE(bar.touchable()) << "until the overlay has shrunk away";
  driver.runFrames(30);
  EXPECT_TRUE(bar.touchable());
  EXPECT_FALSE(settings->showView());
  EXPECT_EQ(settings->dimCount(), 0) << "the dim quad goes with the text";
  // The local pointer keeps the text alive after the scene lets it go, which is why its parent can
  // still be asked for.
  EXPECT_EQ(text->parent(), nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<HelpListPopuoView>(settings->baseSprite)) << "the list stays";
  settings->delPanel();
}

TEST_F(SettingScene, SettingsSwitchesFullViewsAndReplacesOverlays) {
  auto settings = open<SettingSceneManager>();
  EXPECT_EQ(settings->viewClass(), "SystemSetListPopuoView") << "the list is asked for when the scene is added";

  GameSignals::settingViewSignal.dispatch(Payload::named("change_head_scenes_view"));
  EXPECT_EQ(settings->overlayClass(), "HeadListPopuoView");
  // Kept past the next request, so that the replaced chooser can still be examined once the scene
  // has dropped it.
  auto head = settings->showView();
  EXPECT_EQ(settings->dimCount(), 1);
  EXPECT_EQ(settings->viewClass(), "SystemSetListPopuoView") << "an overlay leaves the view under it";

  // Sent while the chooser is still open, to force an overlay to replace another overlay.
  GameSignals::settingViewSignal.dispatch(Payload::named("help_context_scenes_view").with("help", {{"id", 4}}));
  EXPECT_EQ(settings->overlayClass(), "HelpContentlPopuoView");
  EXPECT_EQ(settings->dimCount(), 1) << "the dimming quad is replaced, not stacked";
  EXPECT_TRUE(std::dynamic_pointer_cast<HeadListPopuoView>(head)) << "the avatar chooser";
  EXPECT_EQ(head->parent(), nullptr) << "the chooser went with its shade";
  // Stops the test here if the overlay has no data, since the next line dereferences it.
  ASSERT_TRUE(settings->showView()->getData);
  EXPECT_EQ(settings->showView()->getData->value("help").value("id", 0), 4);

  // The order of the rows matters. The two names that match no view expect HelpListPopuoView
  // because the row before them put it there, so they show that such a request leaves the view
  // alone. The first row also starts with the help text still open, and so covers a full view
  // closing an overlay.
  const std::vector<std::pair<const char*, const char*>> full = {
      {"armed_equip_scenes_view", "ArmedEquipListPopuoView"},
      {"help_scenes_view", "HelpListPopuoView"},
      {"get_mail_list_data", "HelpListPopuoView"},
      {"unknown_name", "HelpListPopuoView"},
      {"setting_scenes_in_view", "SystemSetListPopuoView"},
  };
  for (const auto& [name, cls] : full) {
    GameSignals::settingViewSignal.dispatch(Payload::named(name));
    EXPECT_EQ(settings->viewClass(), cls) << name;
    EXPECT_FALSE(settings->showView()) << name;
    EXPECT_EQ(settings->dimCount(), 0) << name;
  }
  // The groups add up over the whole walk and stay in order of first use. Going back to the
  // settings list neither drops the help groups nor enters a name twice.
  EXPECT_EQ(*settings->textureGroup(), (std::vector<std::string>{"setBgUi", "setListUi", "setHelpUi", "handbookUi"}));
  settings->delPanel();
  // Has to come after delPanel(), which takes the scene's listener off the signal.
  EXPECT_EQ(GameSignals::settingViewSignal.numListeners(), 0u);
}

}  // namespace
}  // namespace dorvane
