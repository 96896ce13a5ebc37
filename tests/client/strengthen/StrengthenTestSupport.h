#pragma once
// The strengthening and backpack screens over the shipped layout and tables, with the player's
// cards and equipment laid into the model by hand, and the prompts they ask recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane::testing {

// Shipped templates: 100101 and 100104 are 1-star, 100102 2-star, 100206 and 110203 3-star,
// 101002 4-star, 100103 an experience card; 201001 a 1-star weapon, 211104 experience equipment.
class StrengthenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    loadShippedTables();
    loadShippedLayout();
    GameConfig::getInstance().setPayVipXml(shippedTable("payVipxml"));
    model().userObject = std::make_shared<UserObject>(nlohmann::json{{"uId", 80011}});
    model().userObject->setLevel(20);
  }
  void TearDown() override {
    for (auto& v : views) v->delPanel();
    views.clear();
    engine::TweenEngine::getInstance().killAll();
    resetLink();
  }
  static CDataModel& model() { return AppModelList::getInstance().cdataModel(); }
  static CardPtr addCard(int id, long long cardId, nlohmann::json more = nlohmann::json::object()) {
    nlohmann::json block = {{"cardId", cardId}, {"userCardId", id}, {"cardLevel", 1}};
    block.update(more);
    return model().putCard(static_cast<double>(id), block).record;
  }
  static EquipPtr addEquip(int id, long long equipId, int line = 0, int pos = 0) {
    auto e = model().putEquip(static_cast<double>(id), {{"equipId", equipId}, {"userCardId", id}, {"cardLevel", 1}}).record;
    if (e) {
      e->layout_line = line;
      e->layout_pos = pos;
    }
    return e;
  }
  std::shared_ptr<StrengthenCardPopuoView> strengthen(const CardPtr& hero, CDataModel::CopyList materials = {}) {
    selection = std::make_shared<CDataModel::CopyList>(std::move(materials));
    auto v = std::make_shared<StrengthenCardPopuoView>(
        "scene", std::weak_ptr<BaseMediator>{}, Payload().withAny("card", hero).withAny("selectArr", selection));
    driver.stage()->addChild(v);
    views.push_back(v);
    return v;
  }
  // Any screen of the feature, built as its scene builds it and kept for TearDown.
  template <typename View>
  std::shared_ptr<View> show(Payload args) {
    auto v = std::make_shared<View>("scene", std::weak_ptr<BaseMediator>{}, args);
    driver.stage()->addChild(v);
    views.push_back(v);
    return v;
  }
  std::shared_ptr<BackpackListPopuoView> backpack(int tab = 0) {
    auto v = std::make_shared<BackpackListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload().with("page", tab));
    driver.stage()->addChild(v);
    views.push_back(v);
    return v;
  }
  std::vector<std::string> texts() const { return prompts.texts(); }

  engine::TestDriver driver;
  PromptLog prompts;
  std::shared_ptr<CDataModel::CopyList> selection;
  std::vector<std::shared_ptr<BaseMediator>> views;
};

}  // namespace dorvane::testing
