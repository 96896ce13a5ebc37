// The line-up, backpack, strengthening, mail, friends, rank arena and athletics scenes: the first
// view each opens on, replace against overlay, the bar requests, the texture groups they gather,
// the return controls, and what closing takes down.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"
#include "application/view/ui/components/backpack/BackpackSceneManager.h"
#include "application/view/ui/components/email/EmailSceneManager.h"
#include "application/view/ui/components/friend/FriendSceneManager.h"
#include "application/view/ui/components/pvpRank/PvpRankSceneManager.h"
#include "application/view/ui/components/strengthen/StrengthenSceneManager.h"
#include "application/view/ui/components/team/TeamSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Runs seven feature scenes through the same cycle: open one with or without data, send it names
// on its own signal, and read back view, overlay, bar and texture groups. A view request normally
// replaces the view, while a few go to an overlay slot above it. The recorders keep requests in
// order, so tests clear them whenever earlier requests would blur the next check. Scenes opened in
// a loop are closed and removed before the next case, because the bar, the side controls and the
// signals are shared between them.
class FeatureScenes : public testing::SceneFixture {};

TEST_F(FeatureScenes, BackpackStartsOnTheTabItWasOpenedWithAndOnTabZeroOtherwise) {
  struct Case {
    const char* what;
    std::optional<json> data;
    int page;
  };
  // Only a whole number is taken as a tab. The text "4" and the fraction 2.5 give tab 0 instead of
  // being converted, and an object gives tab 0 even when it holds a page of 3.
  const Case cases[] = {
      {"no payload", std::nullopt, 0},     {"tab 4", json(4), 4}, {"text", json("4"), 0}, {"a fraction", json(2.5), 0},
      {"an object", json{{"page", 3}}, 0},
  };
  for (const auto& c : cases) {
    // A case without data opens the scene with no payload at all, which is a different path from
    // handing it a value it cannot use.
    auto backpack = c.data ? openWith<BackpackSceneManager>(*c.data) : open<BackpackSceneManager>();
    EXPECT_EQ(backpack->viewClass(), "BackpackListPopuoView") << c.what;
    ASSERT_TRUE(backpack->view()) << c.what;
    EXPECT_EQ(backpack->view()->args().value("page"), c.page) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    backpack->delPanel();
    backpack->removeFromParent(true);
  }
}

TEST_F(FeatureScenes, BackpackSellScreenHidesTheBarAndItsSelectionShowsAboveIt) {
  auto backpack = open<BackpackSceneManager>();
  int sold = 0;
  // The callback goes in as a native value beside the plain number, as JSON cannot hold a
  // function. Calling it through the view's arguments shows that it arrived whole.
  GameSignals::backpackViewSignal.dispatch(
      Payload::named("backpack_sell_view").with("type", 2).withAny("returnFun", std::function<void()>([&] {
                                                                     ++sold;
                                                                   })));
  auto sell = backpack->view();
  ASSERT_TRUE(sell);
  EXPECT_EQ(sell->shortName(), "SellPopuoView");
  EXPECT_EQ(sell->args().value("type"), 2) << "the whole request goes to the view";
  ASSERT_TRUE(sell->args().fn<void()>("returnFun"));
  sell->args().fn<void()>("returnFun")();
  EXPECT_EQ(sold, 1);
  EXPECT_FALSE(barShown());

  // This name fills the overlay slot and does not replace the view, so the sell screen remains the
  // scene's view while the selection sits on top as the last child.
  GameSignals::backpackViewSignal.dispatch(
      Payload::named("backpack_sell_show_view").with("selectArr", json::array({1, 2})));
  EXPECT_EQ(backpack->overlayClass(), "SellSelectPopuoView");
  EXPECT_EQ(backpack->view(), sell) << "the sell screen stays under its selection";
  EXPECT_EQ(backpack->getChildIndex(backpack->overlay().get()), backpack->numChildren() - 1);
  auto select = backpack->overlay();
  select->close();
  EXPECT_FALSE(backpack->overlay());
  EXPECT_FALSE(select->parent());
  EXPECT_EQ(select->delPanelCount(), 0) << "the selection closed itself before asking to go";
  EXPECT_EQ(*backpack->textureGroup(), (Groups{"BackpackUi", "Backpack_select"}));

  // The sell screen had already hidden the bar, so it is shown by hand here. Otherwise a hidden
  // bar after the unknown name would prove nothing.
  BottomManager::getInstance().showVisible(true);
  GameSignals::backpackViewSignal.dispatch(Payload::named("not_a_backpack_view"));
  EXPECT_EQ(backpack->view(), sell) << "an unknown name keeps the view";
  EXPECT_FALSE(barShown()) << "but its reload makes the bar's hide request";
  backpack->delPanel();
  // An exact 0 works here because the test connected no recorder to this signal.
  EXPECT_EQ(GameSignals::backpackViewSignal.numListeners(), 0u);
}

TEST_F(FeatureScenes, LineUpFocusesTheLineItWasOpenedWith) {
  struct Case {
    const char* what;
    std::optional<json> data;
    int index;
  };
  const Case cases[] = {
      {"index 3", json{{"index", 3}}, 3},
      {"index 0", json{{"index", 0}}, 0},
      {"no payload", std::nullopt, 0},
      {"a return screen only", json{{"backName", "scenes_bright_view"}, {"backData", nullptr}}, 0},
  };
  for (const auto& c : cases) {
    // Puts a return screen into the bar before each case. Without it the empty nameSigin checked
    // below could simply be the state the bar started in.
    BottomManager::getInstance().initData("scenes_wanted_view", json{{"name", "setp_wanted_view"}});
    auto team = c.data ? openWith<TeamSceneManager>(*c.data) : open<TeamSceneManager>();
    EXPECT_EQ(team->viewClass(), "TeamListPopuoView") << c.what;
    ASSERT_TRUE(team->view());
    EXPECT_EQ(team->view()->args().value("index"), c.index) << c.what;
    EXPECT_TRUE(team->view()->args().fn<void()>("close")) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_team_view") << c.what;
    EXPECT_EQ(BottomManager::getInstance().nameSigin(), "") << c.what << ": the return screen is cleared";
    team->delPanel();
    team->removeFromParent(true);
  }
}

TEST_F(FeatureScenes, LineUpChoosersReplaceTheListAndReadOnlyTheirKeys) {
  auto team = open<TeamSceneManager>();
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view").with("data", {{"index", 2}}));
  EXPECT_EQ(team->viewClass(), "TeamCardListPopuoView");
  EXPECT_EQ(team->view()->args().value("index"), 2);
  // Counts views of the list class among the scene's children, which shows that the chooser took
  // the list's place and was not laid over it.
  EXPECT_EQ(count(*team, "TeamListPopuoView"), 0);

  // The equip value is far above the 32-bit integer range, so the check on it fails if the value
  // is narrowed anywhere between the request and the view.
  GameSignals::teamViewSignal.dispatch(
      Payload::named("toll_equip_list_view").with("data", {{"index", 1}, {"place", 3}, {"equip", 9007199254740.0}}));
  EXPECT_EQ(team->viewClass(), "TeamEquipListPopuoView");
  EXPECT_EQ(team->view()->args().value("place"), 3);
  EXPECT_DOUBLE_EQ(team->view()->args().value("equip").get<double>(), 9007199254740.0);

  // Missing data is not the same as data without the expected keys. Here the old chooser is
  // removed and nothing replaces it, so view() is null and must be checked before use.
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_equip_list_view"));
  EXPECT_FALSE(team->view()) << "without data the chooser goes and none is built";
  EXPECT_EQ(team->numChildren(), 0);

  // The keys card and place are ones the list does not read. With no index among them it falls
  // back to 0, and the scene recovers from having no view.
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"card", 5}, {"place", 1}}));
  EXPECT_EQ(team->view()->args().value("index"), 0) << "only the index is read";
  EXPECT_EQ(*team->textureGroup(), (Groups{"teamUi"}));
}

TEST_F(FeatureScenes, LineUpReturnLeadsToTheScreenItCameFromElseTheHall) {
  testing::Requests scenes(GameSignals::scenesViewSignal);
  testing::Requests team(GameSignals::teamViewSignal);
  auto withBack = openWith<TeamSceneManager>(
      json{{"backName", "scenes_wanted_view"}, {"backData", {{"name", "setp_wanted_view"}}}});
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view"));
  // Opening the scene and asking for the chooser were recorded as well, so the recorder is emptied
  // to leave only what goBack asks for.
  team.seen.clear();
  withBack->goBack();
  EXPECT_EQ(team.names(), (std::vector<std::string>{"team_list_view"})) << "a chooser leads to the list";
  // The first goBack brought the list up again through the scene's own signal, so this second one
  // leaves the scene. Three calls in a row thus lead from chooser to list, then to the stored
  // screen, then to the hall.
  withBack->goBack();
  ASSERT_EQ(scenes.seen.size(), 1u);
  EXPECT_EQ(scenes.seen[0].name(), "scenes_wanted_view");
  // The stored backData comes back as the data of the new request, so the screen returned to can
  // open on the view it was left on.
  EXPECT_EQ(scenes.seen[0].value("data").value("name", ""), "setp_wanted_view");
  EXPECT_EQ(withBack->backName(), "") << "the return screen is used once";
  withBack->goBack();
  EXPECT_EQ(scenes.names().back(), "scenes_main_view");

  withBack->delPanel();
  withBack->removeFromParent(true);
  // The first scene is gone, but its requests are still in the recorder and would spoil the count
  // of 1 below.
  scenes.seen.clear();
  auto plain = openWith<TeamSceneManager>(json{{"backName", "scenes_bright_view"}, {"backData", nullptr}});
  plain->goBack();
  ASSERT_EQ(scenes.seen.size(), 1u);
  EXPECT_EQ(scenes.seen[0].name(), "scenes_bright_view");
  // A null backData drops the key altogether; the receiver sees no data and not a null value.
  EXPECT_FALSE(scenes.seen[0].has("data")) << "no data without return data";
}

TEST_F(FeatureScenes, StrengtheningShowsTheBarExceptOnTheMaterialList) {
  int back = 0;
  // The payload is nested twice. The outer data is itself a named request that picks the first
  // view, and that request's own data holds the card and the callback meant for the view.
  Payload first =
      Payload::named("strengthen_card_view")
          .withAny("data",
                   Payload().with("card", {{"id", 7}}).withAny("returnFun", std::function<void()>([&] { ++back; })));
  auto streng = open<StrengthenSceneManager>(Payload().withAny("data", first));
  EXPECT_EQ(streng->viewClass(), "StrengthenCardPopuoView");
  EXPECT_EQ(streng->view()->args().value("card").value("id", 0), 7) << "the request's data goes to the view";
  ASSERT_TRUE(streng->view()->args().fn<void()>("returnFun"));
  EXPECT_TRUE(barShown());

  // The rows run in order on one scene, and the expected bar state switches from shown to hidden
  // and back, so a bar that merely kept its state would be caught. The last name is unknown: the
  // break view stays, yet the bar is hidden.
  const std::vector<std::tuple<const char*, const char*, bool>> steps = {
      {"streng_data_list_view", "StrengDataListPopuoView", false},
      {"strengthen_card_view", "StrengthenCardPopuoView", true},
      {"strengthen_equip_view", "StrengthenEquipPopuoView", true},
      {"streng_break_view", "StrengthenBreakPopuoView", true},
      {"updata_something", "StrengthenBreakPopuoView", false},
  };
  for (const auto& [name, cls, bar] : steps) {
    GameSignals::strengthenViewSignal.dispatch(Payload::named(name).with("data", {{"selectArr", json::array()}}));
    EXPECT_EQ(streng->viewClass(), cls) << name;
    EXPECT_EQ(barShown(), bar) << name;
  }
  // Four different views leave three names, in the order they were first needed, and showing the
  // card view a second time adds nothing.
  EXPECT_EQ(*streng->textureGroup(), (Groups{"strengthen_qianghua", "strengthen_data", "strengthen_break"}));
}

TEST_F(FeatureScenes, LoadFirstScenesOpenOnTheirFirstViewAndLetGoWhenClosed) {
  // Each case opens its scene through a function, so scenes of different types fit in one table
  // and none is built before its turn. The signal is kept by address to count its listeners before
  // and after closing.
  struct Case {
    const char* what;
    std::function<std::shared_ptr<FeatureSceneManager>()> open;
    const char* first;
    Groups groups;
    const GameSignals::Named* signal;
  };
  const std::vector<Case> cases = {
      {"friends",
       [&] { return open<FriendSceneManager>(); },
       "FriendListPopuoView",
       {"friendUi"},
       &GameSignals::friendViewSignal},
      {"mail",
       [&] { return open<EmailSceneManager>(); },
       "MailListPopuoView",
       {"emailUi"},
       &GameSignals::emailViewSignal},
      {"rank arena",
       [&] { return open<PvpRankSceneManager>(); },
       "PvpRankPopuoView",
       {"pvpRankUi"},
       &GameSignals::pvpRankViewSignal},
      {"rank arena by name",
       [&] {
         // The eName in the data chooses the first view. For the rank arena it names the view a
         // plain open shows anyway; for athletics it skips the hub and opens a list directly.
         return openWith<PvpRankSceneManager>(json{{"eName", "pvp_rank_mian_view"}});
       },
       "PvpRankPopuoView",
       {"pvpRankUi"},
       &GameSignals::pvpRankViewSignal},
      {"athletics",
       [&] { return open<AthleticsSceneManager>(); },
       "AthleticsNavigateView",
       {"contestUi"},
       &GameSignals::athleticsViewSignal},
      {"athletics by name",
       [&] {
         return openWith<AthleticsSceneManager>(json{{"eName", "athletics_jiebiao_list_view"}});
       },
       "AJiebiaoListPopuoView",
       {"contestUi"},
       &GameSignals::athleticsViewSignal},
  };
  for (const auto& c : cases) {
    auto scene = c.open();
    EXPECT_EQ(scene->viewClass(), c.first) << c.what;
    EXPECT_EQ(*scene->textureGroup(), c.groups) << c.what;
    // The scene is the only listener here, so a recorder on one of these signals would break both
    // this count and the 0 after closing.
    EXPECT_EQ(c.signal->numListeners(), 1u) << c.what;
    scene->delPanel();
    EXPECT_EQ(c.signal->numListeners(), 0u) << c.what;
    // The group object itself can still be read after the scene has closed; only its names are
    // gone.
    EXPECT_TRUE(scene->textureGroup()->empty()) << c.what << ": the groups were released";
    scene->removeFromParent(true);
  }
  auto arena = open<PvpRankSceneManager>();
  EXPECT_EQ(arena->view()->args().value("page"), 0);
  // Keeps the view alive past the close, so its dispose count can be read after the scene has
  // dropped it.
  auto first = arena->view();
  arena->delPanel();
  EXPECT_FALSE(arena->view()) << "the arena closes its view itself";
  EXPECT_GE(first->delPanelCount(), 1);
}

TEST_F(FeatureScenes, AthleticsReturnControlLeadsBackAlongTheLists) {
  // The layout is loaded before the scene is opened, and the return control is then tapped for
  // real through the driver.
  testing::loadShippedLayout();
  auto athletics = open<AthleticsSceneManager>();
  // Connected after the scene is open, so requests made while opening are not in the lists.
  testing::Requests scenes(GameSignals::scenesViewSignal);
  testing::Requests asked(GameSignals::athleticsViewSignal);
  // Each row pairs a view with the name its return control must ask for. The lists form a small
  // tree below the hub: from the athletics_thendart_list_view row, the first step back is the
  // athletics_tuobiao_list_view list, and that list's own row leads to the hub.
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
    // The dispatch just above was recorded too. Clearing it leaves the request made by the tap as
    // the only one compared.
    asked.seen.clear();
    ASSERT_TRUE(athletics->returnButton());
    ASSERT_TRUE(driver.tap(athletics->returnButton())) << view;
    EXPECT_EQ(asked.names(), (std::vector<std::string>{back})) << view;
  }
  // While a list is shown the control stays inside the scene: eight taps and not one request for
  // another screen.
  EXPECT_TRUE(scenes.seen.empty());
  EXPECT_FALSE(barShown()) << "the scene makes no bar request of its own";

  GameSignals::athleticsViewSignal.dispatch(Payload::named("athletics_navigate_view"));
  // A refresh name after the hub checks two things at once: the view is kept, and the side
  // controls are wired again without a second return control piling up in them.
  GameSignals::athleticsViewSignal.dispatch(Payload::named("updata_jiebiao_list"));
  EXPECT_EQ(athletics->viewClass(), "AthleticsNavigateView") << "a refresh name builds nothing";
  const auto& side = CommonButtonView::getInstance();
  EXPECT_EQ(side->parent(), athletics.get());
  EXPECT_EQ(athletics->getChildIndex(side.get()), athletics->numChildren() - 1) << "the side controls stay on top";
  EXPECT_EQ(side->numChildren(), 1) << "emptied before the control goes in again";
  asked.seen.clear();
  // On the hub the same control changes its target: it asks for the hall on scenesViewSignal and
  // sends nothing on the athletics signal.
  ASSERT_TRUE(driver.tap(athletics->returnButton()));
  EXPECT_TRUE(asked.seen.empty());
  EXPECT_EQ(scenes.names(), (std::vector<std::string>{"scenes_main_view"})) << "one request, from the hub to the hall";

  // The control is held by the test so that its listeners can be counted after the scene has
  // closed.
  auto control = athletics->returnButton();
  athletics->delPanel();
  // The side controls outlive the scene, so closing has to empty them and detach them. A control
  // left inside would turn up on the next screen that uses the layer.
  EXPECT_EQ(side->numChildren(), 0);
  EXPECT_NE(side->parent(), athletics.get()) << "the shared layer is let go, not disposed";
  EXPECT_EQ(control->triggeredSignal.numListeners(), 0u) << "the control is let go on close";
}

}  // namespace
}  // namespace dorvane
