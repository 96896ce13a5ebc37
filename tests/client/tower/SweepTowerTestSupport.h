#pragma once
// What the sweep, fame and tower screen suites share: the shop suites' signed-in veteran against
// the local test server in-process, with the tower's, the sweep's and the fame popup's atlases,
// the floating reward text layer on the stage, the shipped tower, stage and fame tables, and the
// tower progress set alike on both sides.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "application/RegisterClass.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/FamouProxy.h"
#include "application/model/PataProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/connection/FontAward.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane::testing {

inline std::vector<std::string> shownFloatingTexts() {
  std::vector<std::string> out;
  auto& layer = FontAward::getInstance();
  for (int i = 0; i < layer.numChildren(); ++i)
    if (auto t = std::dynamic_pointer_cast<engine::TextField>(layer.getChildAt(i)); t && t->visible())
      out.push_back(t->text());
  return out;
}

class SweepTowerFixture : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    RegisterClass::setRegisterClass();
    GameConfig::getInstance().setHttpInterface(
        {{"initTollgate", "initTollgate"}, {"fightTollgate", "fightTollgate"}, {"fightAutoTollgate", "fightAutoTollgate"},
         {"fightEndTollgate", "fightEndTollgate"}, {"getSingleReward", "getSingleReward"},
         {"getTotalReward", "getTotalReward"}, {"getTotalRank", "getTotalRank"}, {"getTotalRankOwn", "getTotalRankOwn"},
         {"zouBiao", "zouBiao"}, {"showPointAward", "showPointAward"}, {"getPointAward", "getPointAward"}});
    TollgateProxy::getInstance().settollgateList(shippedTable("pointxml"));
    TollgateProxy::getInstance().setTollgateSaoDang(shippedTable("numxml"));
    PataProxy::getInstance().setPataLevelList(shippedTable("tollgateLevelxml"));
    FamouProxy::getInstance().setFamouList(shippedTable("pontAwardxml"));
    FontAward::getInstance().clear();
    driver.stage()->addChild(FontAward::getInstance().shared_from_this());
    NumberWordMediator::getInstance().loadTextureImage(&store);
    AssetTextureManager::getInstance().setAssetManager(&store);
  }
  void TearDown() override {
    // Pictures still on their way would be answered from this store after it is gone.
    auto& pictures = AssetTextureManager::getInstance();
    EXPECT_TRUE(driver.runUntil([&] { return !pictures.isRun() && pictures.pending() == 0; }, 300));
    pictures.setAssetManager(nullptr);
    FontAward::getInstance().clear();
    FontAward::getInstance().removeFromParent();
    NumberWordMediator::getInstance().loadTextureImage(nullptr);
    PataProxy::getInstance().dispose();
    FamouProxy::getInstance().dispose();
    TutorialEventManager::getInstance().clear();
    resetFight();
    ShopFixture::TearDown();
  }
  // The same tower progress on both sides.
  void setTower(int now, int awardNum, const nlohmann::json& pass) {
    server.withState([&](testserver::GameState& s) {
      auto& u = s.playerData(*s.findRole(kVeteranAcc, kVeteranServer))["user"];
      u["pataNowLevel"] = now;
      u["pataAwardNum"] = awardNum;
      u["pataAwardPass"] = pass;
    });
    auto& u = *AppModelList::getInstance().cdataModel().userObject;
    u.pataNowLevel = now;
    u.pataAwardNum = awardNum;
    u.pataAwardPass = pass.get<std::vector<int>>();
  }
  // A tutorial step that waits for exactly this report.
  void awaitReport(const std::string& tutorial, int node) {
    std::string step("<step><action name=\"WaitEventAction\" value=\"");
    step.append(tutorial).append("\" node=\"").append(std::to_string(node)).append("\"/></step>");
    steps_.load_string(step.c_str());
    TutorialProxy::getInstance().newbieSID = 0;
    TutorialProxy::getInstance().newbieTID = 0;
    TutorialEventManager::getInstance().getActionFun({{"WaitEventAction", steps_.child("step").child("action")}});
  }
  static bool reported(int tutorial, int node) {
    return TutorialProxy::getInstance().newbieTID == tutorial && TutorialProxy::getInstance().newbieSID == node;
  }
  template <typename V>
  std::shared_ptr<V> show(std::shared_ptr<V> v) {
    root->addChild(v);
    driver.runFrames(30);  // built and popped in
    return v;
  }

  bool more = (addBuiltAtlas(store, "pataUi"), addBuiltAtlas(store, "pataRankUi"), addBuiltAtlas(store, "Bright_show"),
               addBuiltAtlas(store, "Bright_Famou"), addBuiltAtlas(store, "number"), addBuiltAtlas(store, "itemIcon"),
               true);
  pugi::xml_document steps_;
};

}  // namespace dorvane::testing
