// The athletics scene: the view it opens on, the real views it builds for the hub and the three
// lists, and the return control that leads back along the lists.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/model/RankPKProxy.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/athletics/ARankFightListPopuoView.h"
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Adds nothing to the shared scene fixture. Tests that tap controls or switch between lists load
// the shipped layout themselves, before they open the scene.
class AthleticsScene : public testing::SceneFixture {};

TEST_F(AthleticsScene, OpensOnItsFirstViewAndLetsGoWhenClosed) {
  expectOpensAndLetsGo("athletics", open<AthleticsSceneManager>(), "AthleticsNavigateView", {"contestUi"},
                       GameSignals::athleticsViewSignal);
  // By name it opens the raid list, a real view that listens to the scene's signal as well.
  auto byName = openWith<AthleticsSceneManager>(json{{"eName", "athletics_jiebiao_list_view"}});
  EXPECT_EQ(byName->viewClass(), "AJiebiaoListPopuoView");
  EXPECT_EQ(*byName->textureGroup(), Groups{"contestUi"});
  // One listener is the scene and the other the list it opened. Closing the scene must therefore
  // close its view as well, or one would remain after delPanel.
  EXPECT_EQ(GameSignals::athleticsViewSignal.numListeners(), 2u);
  byName->delPanel();
  EXPECT_EQ(GameSignals::athleticsViewSignal.numListeners(), 0u);
  EXPECT_TRUE(byName->textureGroup()->empty()) << "the groups were released";
  byName->removeFromParent(true);
}

TEST_F(AthleticsScene, AthleticsReturnControlLeadsBackAlongTheLists) {
  testing::loadShippedLayout();
  auto athletics = open<AthleticsSceneManager>();
  testing::Requests scenes(GameSignals::scenesViewSignal);
  // Created after the scene has opened, so requests made during opening are not recorded.
  testing::Requests asked(GameSignals::athleticsViewSignal);
  // The lists form two levels. The rank and report views return to the fight list and the thendart
  // list to the tuobiao list; the others return straight to the hub.
  const std::vector<std::pair<const char*, const char*>> backs = {
      {"athletics_free_fight_view", "athletics_navigate_view"},
      {"athletics_rank_pk_fight_view", "athletics_navigate_view"},
      {"athletics_rank_pk_rank_view", "athletics_rank_pk_fight_view"},
      {"athletics_rank_pk_report_view", "athletics_rank_pk_fight_view"},
      {"athletics_jiebiao_list_view", "athletics_navigate_view"},
      {"athletics_tuobiao_list_view", "athletics_navigate_view"},
      {"athletics_thendart_list_view", "athletics_tuobiao_list_view"},
      {"athletics_biao_report_view", "athletics_navigate_view"},
  };
  for (const auto& [view, back] : backs) {
    GameSignals::athleticsViewSignal.dispatch(Payload::named(view));
    // The recorder also saw the dispatch that opened the view. Clearing it leaves the tap's own
    // request as the single entry expected below.
    asked.seen.clear();
    ASSERT_TRUE(athletics->view()) << view;
    const std::string cls = athletics->viewClass();
    const bool built = cls == "AFreedoLearnListPopuoView" || cls == "ARankFightListPopuoView" ||
                       cls == "ARankPKRankListPopuoView" || cls == "AFightVideoListPopuoView" ||
                       cls == "ABiaoFightVideoListPopuoView" || cls == "ATuobiaoListPopuoView" ||
                       cls == "AThendartListPopuoView" || cls == "AJiebiaoListPopuoView";
    // host() gives null for a real view, so this fails when the class opened and the list of real
    // classes above disagree.
    EXPECT_EQ(host(athletics->view()) == nullptr, built) << view << ": the lists of this scene are real views";
    ASSERT_TRUE(athletics->returnButton());
    ASSERT_TRUE(driver.tap(athletics->returnButton())) << view;
    // The scene listens to this signal too, so the request of the tap also moves it back. The next
    // case does not rely on that, as it names its own view.
    EXPECT_EQ(asked.names(), (std::vector<std::string>{back})) << view;
  }
  // Going back from a list stays inside the scene; leaving it is left to the hub, checked further
  // down.
  EXPECT_TRUE(scenes.seen.empty());
  EXPECT_FALSE(barShown()) << "the scene makes no bar request of its own";

  GameSignals::athleticsViewSignal.dispatch(Payload::named("athletics_navigate_view"));
  // Refresh names share the signal with view names. The scene must pass over them, or a refresh
  // would replace the view that is open.
  GameSignals::athleticsViewSignal.dispatch(Payload::named("updata_jiebiao_list"));
  EXPECT_EQ(athletics->viewClass(), "AthleticsNavigateView") << "a refresh name builds nothing";
  // This layer is a single shared instance that the scene borrows. It has to be the last child to
  // be drawn above the view, and it must hold one control, not one for each view visited.
  const auto& side = CommonButtonView::getInstance();
  EXPECT_EQ(side->parent(), athletics.get());
  EXPECT_EQ(athletics->getChildIndex(side.get()), athletics->numChildren() - 1) << "the side controls stay on top";
  EXPECT_EQ(side->numChildren(), 1) << "emptied before the control goes in again";
  asked.seen.clear();
  ASSERT_TRUE(driver.tap(athletics->returnButton()));
  // From the hub the same control sends its request on the scenes signal and nothing on the
  // scene's own.
  EXPECT_TRUE(asked.seen.empty());
  EXPECT_EQ(scenes.names(), (std::vector<std::string>{"scenes_main_view"})) << "one request, from the hub to the hall";

  // Kept so that its listeners can still be counted after the scene has let go of it.
  auto control = athletics->returnButton();
  athletics->delPanel();
  EXPECT_EQ(side->numChildren(), 0);
  EXPECT_NE(side->parent(), athletics.get()) << "the shared layer is let go, not disposed";
  EXPECT_EQ(control->triggeredSignal.numListeners(), 0u) << "the control is let go on close";
}

TEST_F(AthleticsScene, ASwitchClosesTheListItLeavesWithItsClock) {
  testing::loadShippedLayout();
  auto athletics = open<AthleticsSceneManager>();
  EXPECT_FALSE(host(athletics->view())) << "the hub is the real one";
  auto& clock = SysTimeEventManager::getInstance();
  // The clock is shared, so the test compares with the number of functions already registered
  // instead of expecting zero.
  const std::size_t clocks = clock.numFunctions();
  GameSignals::athleticsViewSignal.dispatch(Payload::named("athletics_rank_pk_fight_view"));
  // The pointer keeps the list alive after the switch, which allows closed() to be asked below.
  auto list = std::dynamic_pointer_cast<ARankFightListPopuoView>(athletics->view());
  ASSERT_TRUE(list);
  // The list's own refresh starts its clock, as the reply of its request does.
  RankPKProxy::getInstance().rankPKFightArr.emplace();
  GameSignals::athleticsViewSignal.dispatch(Payload::named("updata_rank_pk_fight_list"));
  EXPECT_EQ(clock.numFunctions(), clocks + 1);
  GameSignals::athleticsViewSignal.dispatch(Payload::named("athletics_navigate_view"));
  EXPECT_TRUE(list->closed());
  // A function left behind would go on being called for a list that is no longer shown.
  EXPECT_EQ(clock.numFunctions(), clocks) << "the list's clock went with it";
  EXPECT_EQ(athletics->viewClass(), "AthleticsNavigateView");
  // The test filled this singleton's list by hand, so it clears the proxy before finishing.
  RankPKProxy::getInstance().dispose();
  athletics->delPanel();
}

TEST_F(AthleticsScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  // The view name goes under "data" as eName, the same key that opened the raid list by name in
  // the first test.
  expectRouted(Payload::named("scenes_athletics_view").with("data", {{"eName", "athletics_rank_pk_fight_view"}}),
               "AthleticsSceneManager", "ARankFightListPopuoView");
}

}  // namespace
}  // namespace dorvane
