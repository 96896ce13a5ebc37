// Screen routing: rows of the screen table, the scene layer's cover and readiness, the popup and
// info layers, the card detail host and the class registry.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "application/event/CommonEvent.h"
#include "application/event/GameSignals.h"
#include "application/view/EmptyScreenHost.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillAction0.h"
#include "application/view/fight/PVE/action/skill/skill8/FightSkillAction8.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamily.h"
#include "application/view/ui/CardPopupManager.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::row;

// A scene whose textures arrive when the test says so.
class SlowScene : public BaseMediator {
 public:
  using BaseMediator::BaseMediator;
  // The counter tells how often the ready callback ran, so a test can separate a scene that is
  // merely placed from one that has been built.
  void loadTextureComplete() override { ++built; }
  void delPanel() override { ++closed; }
  // Nothing else in this class starts the loading, so a freshly created scene stays pending until
  // a test calls this. The call then runs on into loadTextureComplete and the report to the scene
  // layer.
  void arrive() { loadTexture(); }
  int built = 0;
  int closed = 0;
};

// Package and short name join to "test.SlowScene", the class name the rows use. The registry is a
// singleton that outlives each test, so the "test." prefix matters: the registry tests further
// down skip such names when they count. SetUp and build both call this, so adding the same name
// again has to be harmless.
void registerSlowScene() {
  RegisterClass::getInstance().add("test", "SlowScene",
                                   [](const std::string& n, std::weak_ptr<BaseMediator> h, std::optional<Payload> d) {
                                     return std::make_shared<SlowScene>(n, std::move(h), std::move(d));
                                   });
}

// Records every cover change from its construction on, so a test creates it after build and before
// the first request it wants to watch. The listener captures this, so an instance must stay where
// it was created. seen is declared before c so that the list exists before the listener can run
// and is destroyed after the connection.
struct Covers {
  std::vector<bool> seen;
  engine::Connection c = GameSignals::changeViewSignal.add([this](bool v) { seen.push_back(v); });
};

// SetUp only registers the test scene. The layer stack comes from build, which a test has to call
// before scenes(), because scenes() dereferences stack without a check.
class Routing : public ::testing::Test {
 protected:
  void SetUp() override { registerSlowScene(); }
  std::unique_ptr<testing::LayerStack> stack;
  // The rows passed in do not shut out the others: the first test gives only the slow row and
  // still opens scenes_login_view. A second call within one test would construct the new stack
  // before the old one is destroyed, so both would briefly exist and listen together.
  void build(const std::vector<json>& rows = {}) {
    stack = std::make_unique<testing::LayerStack>(rows);
    registerSlowScene();
  }
  SceneManager& scenes() { return *stack->app->sceneView; }
};

// Follows one handover. The requested scene waits in currteSprite while baseSprite keeps the old
// one, and only the readiness report swaps them, removes the old scene and lowers the cover.
TEST_F(Routing, ANewSceneReplacesTheOldOneOnlyOnceItsTexturesAreReady) {
  build({row("Slow", "test.SlowScene", "SceneManager", "slow_view")});
  Covers covers;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
  // The login textures are not loaded here, and a group without sources completes at once.
  auto login = std::dynamic_pointer_cast<LoginSceneManager>(scenes().baseSprite);
  ASSERT_TRUE(login) << "the login scene is ready at once";
  // The login scene's listener serves as a sign of life: one while the scene is open, none once it
  // has been closed properly and not just taken off the display list.
  EXPECT_EQ(GameSignals::loginViewSignal.numListeners(), 1u);

  GameSignals::scenesViewSignal.dispatch(Payload::named("slow_view"));
  auto slow = std::dynamic_pointer_cast<SlowScene>(scenes().currteSprite);
  ASSERT_TRUE(slow);
  EXPECT_EQ(scenes().baseSprite, login) << "the old scene stays under the cover";
  EXPECT_EQ(scenes().numChildren(), 2);
  // The login request gives true and at once false, since it is ready inside the request. The slow
  // request adds the last true, which stays in force until arrive() is called.
  EXPECT_EQ(covers.seen, (std::vector<bool>{true, false, true}));

  slow->arrive();
  EXPECT_EQ(slow->built, 1);
  EXPECT_EQ(scenes().baseSprite, slow);
  EXPECT_EQ(scenes().numChildren(), 1);
  EXPECT_EQ(GameSignals::loginViewSignal.numListeners(), 0u) << "the login scene was closed";
  EXPECT_EQ(covers.seen.back(), false);
  // Loading completes a second time for a scene that is already the base one. The layer must not
  // treat this as another handover, or it would close the scene it is showing.
  slow->arrive();
  EXPECT_EQ(scenes().baseSprite, slow) << "a later report changes nothing";
}

TEST_F(Routing, TheFightSceneRaisesNoCoverAndHidesTheBottomBar) {
  build();
  // The bar is shown first so that the check for a hidden bar proves the request hid it, whatever
  // state the singleton was left in.
  BottomManager::getInstance().showVisible(true);
  Covers covers;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view"));
  // Only a true would raise the cover, so a false among the recorded values is accepted here. The
  // test for an unknown name is stricter and expects no signal of either kind.
  EXPECT_TRUE(std::find(covers.seen.begin(), covers.seen.end(), true) == covers.seen.end());
  EXPECT_FALSE(BottomManager::getInstance().visible());
  EXPECT_TRUE(scenes().baseSprite);
}

TEST_F(Routing, AnUnknownSceneNameRaisesNoCoverAndBuildsNothing) {
  build();
  Covers covers;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_nowhere_view"));
  EXPECT_TRUE(covers.seen.empty());
  EXPECT_EQ(scenes().numChildren(), 0);
}

// Both rows have the same layer and open name and differ in name and class, so the order of the
// table alone decides. The mediator takes the row's first field as its name, which shows which row
// was used.
TEST_F(Routing, TheFirstOfTwoRowsForOneNameIsBuilt) {
  build({row("First", "application.view.ui.MainSceneManager", "PopupViewManager", "twice_view"),
         row("Second", "application.view.ui.FundSceneManager", "PopupViewManager", "twice_view")});
  GameSignals::popupViewSignal.dispatch(Payload::named("twice_view"));
  auto host = std::dynamic_pointer_cast<BaseMediator>(stack->app->popView->baseSprite);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->mediatorName, "First");
}

// All names travel through popupViewSignal, and each layer acts on the rows that name it as host.
// The popup layer therefore keeps its view when info_view is requested, while the info layer gives
// up its view on any popup request.
TEST_F(Routing, APopupRequestClosesTheInfoViewWhileThePopupStaysForForeignNames) {
  build({row("Info", "application.view.ui.components.vip.VipPreviewListPopuoView", "InfoViewManager", "info_view"),
         row("Pop", "application.view.ui.components.vip.VipViewPopuoView", "PopupViewManager", "pop_view")});
  GameSignals::popupViewSignal.dispatch(Payload::named("pop_view"));
  GameSignals::popupViewSignal.dispatch(Payload::named("info_view"));
  // Holding the old popup keeps its address in use, so the later inequality cannot fail by chance
  // because a new object was placed at the same address.
  auto pop = stack->app->popView->baseSprite;
  ASSERT_TRUE(pop);
  ASSERT_TRUE(stack->app->infoView->baseSprite);
  GameSignals::popupViewSignal.dispatch(Payload::named("pop_view"));
  EXPECT_FALSE(stack->app->infoView->baseSprite) << "any popup request closes the info view";
  EXPECT_NE(stack->app->popView->baseSprite, pop) << "the popup is replaced by a new one of its own layer";
  // The request before this one closed the info view, so it is opened again. Both layers are then
  // occupied when the scene request arrives, and the two checks after it each prove a closing.
  GameSignals::popupViewSignal.dispatch(Payload::named("info_view"));
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
  EXPECT_FALSE(stack->app->infoView->baseSprite);
  EXPECT_FALSE(stack->app->popView->baseSprite) << "a scene request closes both";
}

TEST_F(Routing, OnlyTheDataKeyTravelsAndFalsyDataCountsAsData) {
  build({row("Pop", "application.view.ui.components.vip.VipViewPopuoView", "PopupViewManager", "pop_view")});
  struct Case {
    Payload p;
    bool hasData;
  };
  // What counts is whether the key "data" is present, not whether its value is truthy. A payload
  // that carries only returnFun has content, yet the mediator receives no data from it.
  const Case cases[] = {
      {Payload::named("pop_view").with("data", 0), true},
      {Payload::named("pop_view").with("data", false), true},
      {Payload::named("pop_view").with("data", ""), true},
      {Payload::named("pop_view").withAny("returnFun", std::function<void()>([] {})), false},
      {Payload::named("pop_view"), false},
  };
  // The cases share one stack. Each request replaces the popup of the one before, so the host read
  // here belongs to the current case.
  for (const auto& c : cases) {
    GameSignals::popupViewSignal.dispatch(c.p);
    auto host = std::dynamic_pointer_cast<BaseMediator>(stack->app->popView->baseSprite);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->getData.has_value(), c.hasData) << c.p.plain().dump();
  }
}

TEST_F(Routing, TheCardDetailTellsOwnRecordsFromOthers) {
  build();
  struct Case {
    json data;
    int scenes;
    bool isSelf;
  };
  // A missing isSelf means an own record. An explicit false is honoured with scenes 0 but not with
  // scenes 1, where the third case still expects true.
  const Case cases[] = {
      {{{"data", {{"id", 1}}}, {"scenes", 0}}, 0, true},
      {{{"data", {{"id", 1}}}, {"scenes", 0}, {"isSelf", false}}, 0, false},
      {{{"data", {{"id", 1}}}, {"scenes", 1}, {"isSelf", false}, {"change", 3}}, 1, true},
  };
  for (const auto& c : cases) {
    // The payload's "data" entry is the whole case object, which has a "data" key of its own for
    // the card record. The scenes and isSelf values sit beside that inner record, not inside it.
    GameSignals::popupViewSignal.dispatch(Payload::named("popup_card_info_view").with("data", c.data));
    // The shipped table hosts the card detail in the info layer, over any popup.
    auto host = std::dynamic_pointer_cast<CardPopupManager>(stack->app->infoView->baseSprite);
    ASSERT_TRUE(host && host->detail());
    EXPECT_EQ(host->detail()->scenes, c.scenes);
    EXPECT_EQ(host->detail()->isSelf, c.isSelf) << c.data.dump();
    EXPECT_TRUE(host->cardInfoView());
  }
  // The host itself is still built and placed in the info layer; only its inner card view is
  // absent, so callers have to check cardInfoView() for null.
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_card_info_view"));
  auto bare = std::dynamic_pointer_cast<CardPopupManager>(stack->app->infoView->baseSprite);
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->cardInfoView()) << "without data the host shows nothing";
}

TEST(ModuleProxy, AnEmptyTableGivesNoRowsAndAForeignHostAnEmptyList) {
  ModuleProxy& m = ModuleProxy::getInstance();
  m.setModule(json::array());
  // An empty table yields a null list, whereas a filled table yields an empty list for a host it
  // does not mention. Callers must therefore test the pointer before they look at the size.
  EXPECT_FALSE(m.getManager("SceneManager"));
  // The plain string among the rows is skipped without disturbing the valid row, so the list for
  // SceneManager has one entry.
  m.setModule(json::array({row("A", "x.A", "SceneManager", "a"), "not a row"}));
  EXPECT_EQ(m.getManager("SceneManager")->size(), 1u);
  EXPECT_TRUE(m.getManager("Nobody")->empty());
  EXPECT_EQ(engine::readString(*m.getModule("A"), "className"), "x.A");
  // The table lives in a singleton, so it is emptied again to keep row "A" from reaching tests
  // that run later.
  m.setModule(json::array());
}

TEST(RegisterClassTable, EveryRegisteredClassBuildsFromItsQualifiedNameAndNotItsShortName) {
  RegisterClass::setRegisterClass();
  const auto& r = RegisterClass::getInstance();
  int count = 0;
  for (const auto& name : r.names()) {
    // Classes added by other tests may still be registered, depending on which tests ran before,
    // and would make the count below unstable.
    if (name.rfind("test.", 0) == 0) continue;
    ++count;
    // The host argument is empty, so every registered class must be constructible without a live
    // host.
    EXPECT_TRUE(r.build(name, "m", {})) << name;
    // Cuts after the last dot, so "application.view.ui.MainSceneManager" gives "MainSceneManager",
    // which must not be found.
    const std::string shortName = name.substr(name.rfind('.') + 1);
    EXPECT_FALSE(r.build(shortName, "m", {})) << shortName;
  }
  // The exact number makes an added or dropped registration visible; it has to change together
  // with the table.
  EXPECT_EQ(count, 39);
  EXPECT_FALSE(r.has("application.view.fight.PVE.action.skill.skill8.FightSkillAction8")) << "no screen";
  EXPECT_FALSE(r.build("application.view.ui.NoSuchManager", "m", {}));
}

TEST(RegisterClassTable, TheSkillActionsAreRegisteredByQualifiedNameNoneIsAMediatorAndEveryOneBuilds) {
  RegisterClass::setRegisterClass();
  const auto& r = RegisterClass::getInstance();
  std::vector<std::string> held;
  for (const auto& name : r.skillActionNames())
    if (name.rfind("test.", 0) != 0) held.push_back(name);
  // The sixteen dispatchers and the default attack's five side actions.
  ASSERT_EQ(held.size(), 21u);
  // The factories take the scene as a weak pointer, so this local keeps it alive for all the
  // builds below.
  auto scene = std::make_shared<FightSceneView>([] {}, 1);
  for (int n = 0; n <= 15; ++n) {
    // For n = 8 this gives "application.view.fight.PVE.action.skill.skill8.FightSkillAction8"; the
    // number appears in both the package and the class.
    const std::string name = "application.view.fight.PVE.action.skill.skill" + std::to_string(n) +
                             ".FightSkillAction" + std::to_string(n);
    EXPECT_TRUE(r.hasSkillAction(name)) << name;
    auto built = r.buildSkillAction(name, scene, std::make_shared<FightActionObject>(), [] {});
    EXPECT_TRUE(built) << name;
    // The concrete type is checked for 0, 7 and 8; for the other numbers a non-null result is
    // enough.
    if (n == 0) {
      EXPECT_TRUE(std::dynamic_pointer_cast<FightSkillAction0>(built)) << name;
    } else if (n == 8) {
      EXPECT_TRUE(std::dynamic_pointer_cast<FightSkillAction8>(built)) << name;
    } else if (n == 7) {
      EXPECT_TRUE(std::dynamic_pointer_cast<FightSkillAction7>(built)) << name;
    }
  }
  for (const char* side : {"FightSkillSelfSingleAction0", "FightSkillSelfGroupAction0", "FightSkillEnemyAction0",
                           "FightSkillPVPEnemySingleAction0", "FightSkillPVPEnemyGroupAction0"}) {
    std::string name = "application.view.fight.PVE.action.skill.skill0.";
    name += side;
    EXPECT_TRUE(r.buildSkillAction(name, scene, std::make_shared<FightActionObject>(), [] {})) << name;
  }
  for (const auto& name : r.names()) EXPECT_EQ(name.find("FightSkillAction"), std::string::npos) << name;
  EXPECT_FALSE(r.hasSkillAction("FightSkillAction0")) << "only the qualified name";
  EXPECT_FALSE(r.buildSkillAction("application.view.fight.NoSuchAction", {}, nullptr, [] {}));

  // A factory, once a feature adds one, is what building calls, with the next-action function.
  int built = 0, next = 0;
  // The factory is stored under "test.skill.FightSkillActionT", and the prefix keeps it out of the
  // count of 21 if the test is repeated. Building calls it once, it runs the next-action function
  // once, and its null result is allowed to pass through.
  RegisterClass::getInstance().addSkillAction(
      "test.skill", "FightSkillActionT",
      [&](std::weak_ptr<FightSceneView>, std::shared_ptr<FightActionObject>, std::function<void()> then) {
        ++built;
        then();
        return std::shared_ptr<FightSkillBaseAction>();
      });
  r.buildSkillAction("test.skill.FightSkillActionT", {}, nullptr, [&] { ++next; });
  EXPECT_EQ(built, 1);
  EXPECT_EQ(next, 1);
}

TEST(RegisterClassTable, EveryShippedRowNamesARegisteredClassAndARoutedName) {
  RegisterClass::setRegisterClass();
  const auto& names = CommonEvent::all();
  for (const auto& r : testing::shippedModules()) {
    // A row needs both halves to work: a class that can be built and an open name listed in
    // CommonEvent. Either one missing would leave a screen that cannot be reached.
    EXPECT_TRUE(RegisterClass::getInstance().has(r.value("className", ""))) << r.dump();
    EXPECT_NE(std::find(names.begin(), names.end(), r.value("openEvent", "")), names.end()) << r.dump();
  }
  EXPECT_EQ(names.size(), 155u);
  // Pins the text itself, which is spelled differently from the constant's name. Rows and requests
  // are matched by this text, so altering it on one side alone breaks the route.
  EXPECT_STREQ(CommonEvent::PVP_RANK_MAIN_VIEW, "pvp_rank_mian_view");
  EXPECT_STREQ(CommonEvent::UPDATA_JIEPIAO_LIST, "updata_jiebiao_list");
}

}  // namespace
}  // namespace dorvane
