/*
 * Brings a signed-in player up in a fixed order: tables and interface paths go into the
 * singletons, the proxies connect to the reply updates, and the login and area requests then fill
 * them. Tests send requests through the proxies or build a view with panel() and read its list
 * with rows(), while serverBlock() and setServerActivity() work on the server's own record.
 * Proxies, configuration and floating layer outlive each test, so TearDown empties or reloads
 * them.
 */
#pragma once
// What the activity suites share: veteran01 (80031, VIP 3, level 15) signed in on area 8001 of
// the in-process test server with the fixture's activity states, the activity interfaces mapped,
// the shipped activity, VIP and error tables, the activity proxies fed by the reply update, and the
// activity atlases with the shipped layout for the panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/view/BottomManager.h"
#include "application/vo/object/UserObject.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/io/FileSystem.h"
#include "system/manager/FrameCallbackList.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/account/AccountTestSupport.h"
#include "tests/client/activity/ActivityTable.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane::testing {

inline constexpr int kActivityVeteran = 80031;

// The texts on the floating reward layer, shown or still waiting for their delay.
inline std::vector<std::string> floatingTexts() {
  std::vector<std::string> out;
  auto& layer = FontAward::getInstance();
  // Children that are not text fields, and fields with empty text, are passed over, so the
  // result's size counts readable texts rather than layer children.
  for (int i = 0; i < layer.numChildren(); ++i)
    if (auto t = std::dynamic_pointer_cast<engine::TextField>(layer.getChildAt(i)); t && !t->text().empty())
      out.push_back(t->text());
  return out;
}

// The members below are built before SetUp runs and destroyed after TearDown, so atlases and root
// are available throughout both.
class ActivityTest : public AccountTest {
 protected:
  void SetUp() override {
    FrameCallbackList::getInstance();
    AccountTest::SetUp();
    engine::FileSystem::getInstance().setAppDir(builtAppDir());
    loadShippedLayout();
    auto& config = GameConfig::getInstance();
    // Each interface is mapped to its own name, which is also the name tests give to
    // server.requestsFor() and setNextAnswer().
    nlohmann::json paths = nlohmann::json::object();
    for (const char* name : {"login", "selServer", "finishActive", "getHandActive", "useActiveCode", "moneyChange"})
      paths[name] = name;
    config.setHttpInterface(paths);
    config.setErrorXml(shippedTable("errorxml"));
    config.setPayVipXml(shippedTable("payVipxml"));
    config.setImgXml(shippedTable("imagexml"));
    config.isStartGame = true;
    // The table must come before the sign-in: activity states are applied to packs that exist, and
    // a state without a pack is skipped.
    loadActivityTable();
    // Connected before signIn(), or the activity states in its replies would pass the proxies by.
    OpenServiceProxy::getInstance().connectUpdateHooks();
    DailyLogProxy::getInstance().connectUpdateHooks();
    driver.stage()->addChild(root);
    driver.stage()->addChild(FontAward::getInstance().shared_from_this());
    BottomManager::getInstance().setY(kBarTop);
    signIn();
  }
  void TearDown() override {
    // Tweens stop first, so none is left running on sprites that the next lines take down.
    engine::TweenEngine::getInstance().killAll();
    root->removeChildren(0, -1, true);
    FontAward::getInstance().clear();
    // The floating layer is a singleton and must leave this test's stage, since the next SetUp
    // adds it to another.
    FontAward::getInstance().removeFromParent(false);
    keepBottomBar();
    // Clears the activity map the sign-in filled, so a following test does not start with this
    // player's states.
    GameConfig::getInstance().initActivity = nlohmann::json::object();
    loadActivityTable();
    UIMediator::getInstance().setUiObjectList(UIMediator::getInstance().uiObjectList());
    AccountTest::TearDown();
  }

  // Two requests in sequence: the account login, then the entry into area 8001. A failed ASSERT
  // returns from this function alone, but as it is called from SetUp, GoogleTest then skips the
  // test body.
  void signIn() {
    std::make_shared<UserLoginController>()->start(Payload(nlohmann::json{{"name", "veteran01"}, {"pwd", "secret03"}}));
    ASSERT_TRUE(runUntilIdle());
    GameConfig::getInstance().areaid = 8001;
    std::make_shared<UserAreaController>()->start(Payload(nlohmann::json{{"accId", 1003}, {"serverId", 8001}}));
    ASSERT_TRUE(runUntilIdle());
    NoticeManager::getInstance().show(false);
    // Request signatures include the tid, so a sign-in that left it empty would spoil later
    // requests.
    ASSERT_FALSE(GameConfig::getInstance().tid.empty());
  }
  static std::shared_ptr<UserObject> user() { return AppModelList::getInstance().cdataModel().userObject; }
  // The server's record of the veteran's activity states and player block.
  nlohmann::json serverBlock(const char* block) {
    nlohmann::json out;
    // The block is copied out inside withState, so the test holds its own JSON and later server
    // changes do not show in it. The role of account 1003 on area 8001 must exist, as the result
    // of findRole is dereferenced.
    server.withState([&](testserver::GameState& s) { out = s.playerData(*s.findRole(1003, 8001))[block]; });
    return out;
  }
  void setServerActivity(const nlohmann::json& entries) {
    server.withState([&](testserver::GameState& s) {
      // Merges key by key through a reference into the server's record: entries not named in the
      // argument keep their values.
      auto& active = s.playerData(*s.findRole(1003, 8001))["activeList"];
      for (auto it = entries.begin(); it != entries.end(); ++it) active[it.key()] = it.value();
    });
  }
  // A view as the hall builds it, on the stage.
  template <typename View>
  std::shared_ptr<View> panel(int activityImg) {
    // An activity missing from the hall list gives a null record, which is passed on to the view
    // as it is.
    auto record = OpenServiceProxy::getInstance().getOpenId(activityImg);
    auto view = std::make_shared<View>("activity", std::weak_ptr<BaseMediator>{},
                                       Payload().with("panelName", "game" + std::to_string(activityImg) + "_panel")
                                           .withAny("activity", record));
    root->addChild(view);
    driver.runFrames(2);
    return view;
  }
  // Covers visible renderers of the requested row type, sorted by index so that rows()[0] is the
  // lowest one whatever order the panel keeps. A missing list or panel gives an empty vector.
  template <typename Row>
  static std::vector<std::shared_ptr<Row>> rows(const TListPtr& list) {
    std::vector<std::shared_ptr<Row>> out;
    if (!list || !list->listPanel) return out;
    for (const auto& r : list->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<Row>(r)) out.push_back(row);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->index() < b->index(); });
    return out;
  }
  std::vector<std::string> promptTexts() const { return prompts.texts(); }

  static constexpr float kBarTop = 894;

  BasisAssetsManager store;
  // A comma expression fills the store during member initialisation. It has to stay between store
  // and kit, since members are built in declaration order and kit takes the store. The value is
  // true whatever the calls return.
  bool atlases = (addBuiltAtlas(store, "GameActivity"), addBuiltAtlas(store, "rechangeActivity"),
                  addBuiltAtlas(store, "drinkingActivity"), addBuiltAtlas(store, "nowActivity"),
                  addBuiltAtlas(store, "CDKActivity"), addBuiltAtlas(store, "suitUi"),
                  addBuiltAtlas(store, "wealthActivity"), addBuiltAtlas(store, "number"),
                  addBuiltAtlas(store, "commonUi"), true);
  KitScope kit{store};
  std::shared_ptr<engine::Sprite> root = engine::Sprite::create();
};

}  // namespace dorvane::testing
