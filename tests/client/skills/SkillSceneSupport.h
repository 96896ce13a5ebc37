#pragma once
// A live battle scene for the skill actions, without its phases running: the round record merged
// by hand, the player's cards dealt into their boxes at once, monsters standing in their places
// and the opposing player's cards lying revealed on the opponent panel.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "application/model/OtherTextureProxy.h"
#include "application/model/SkillProxy.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "engine/display/Sprite.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane::testing {

using json = nlohmann::json;

// Own cards: short ids 9 and 10 (in the hand), 11 (not dealt). Monsters 7 and 8. Opposing
// cards 1, 2 and 3 (owned 901, 902, 903).
inline json skillRound() {
  return {{"a1", 0},
          {"p0", {{"9", 101}, {"10", 102}, {"11", 103}}},
          {"p6", {{"101", {{"cardId", 100102}, {"cardLevel", 5}}}, {"102", {{"cardId", 100101}, {"cardLevel", 5}}},
                  {"103", {{"cardId", 100104}, {"cardLevel", 5}}}}},
          {"p1", "9,10"},
          {"p2", 1000},
          {"e1", 1},
          {"e2", {{"7", 310101}, {"8", 310102}}},
          {"e3", {{"7", 150}, {"8", 200}}}};
}

inline json pvpRound() {
  return {{"a1", 0},
          {"p0", {{"9", 101}, {"10", 102}}},
          {"p6", {{"101", {{"cardId", 100102}, {"cardLevel", 5}}}, {"102", {{"cardId", 100101}, {"cardLevel", 5}}}}},
          {"p1", "9,10"},
          {"p2", 1000},
          {"e1", 2},
          {"e2", {{"1", 901}, {"2", 902}, {"3", 903}}},
          {"e4", {{"uId", 80012}, {"uName", "铁臂镖头"}, {"image", 15052005}}},
          {"e5", 8},
          {"e6", 8},
          {"e7", 5000},
          {"e8",
           {{"901", {{"cardId", 110507}, {"cardLevel", 55}}}, {"902", {{"cardId", 111503}, {"cardLevel", 55}}},
            {"903", {{"cardId", 101508}, {"cardLevel", 55}}}}}};
}

class SkillScene : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFight();
    loadFightLayout();
    loadFightTables();
    SkillProxy::getInstance().setSkillList(shippedTable("skillxml"));
    // Loaded at start-up in the client.
    world.store.addMTexture("skillcommonUi", readFile(builtAppDir() / "res/ui/skillcommonUi.xml"),
                            readFile(builtAppDir() / "res/ui/skillcommonUi.png"));
    OtherTextureProxy::getInstance().setTextureList(&world.store);
  }
  void TearDown() override {
    if (scene) {
      scene->delPanel();
      scene->removeFromParent(true);
    }
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    resetFight();
  }

  // The scene with `round` merged and the hand dealt.
  void open(const json& round, int variant = 1) {
    scene = std::make_shared<FightSceneView>([] {}, variant);
    world.driver.stage()->addChild(scene);
    scene->fightRound = std::make_shared<FightDataObject>();
    scene->fightRound->mergeRound(round);
    scene->fightRound->updataMyCardPile();
    const auto& hand = scene->fightRound->myCardPile;
    for (std::size_t i = 0; i < hand.size() && i < scene->headCardBoxArr.size(); ++i)
      scene->headCardBoxArr[i]->initHandCard(hand[i], static_cast<int>(i), static_cast<int>(hand.size()), nullptr);
    int place = 0;
    for (const auto& enemy : scene->fightRound->enemyList) {
      if (!enemy || enemy->shortId <= 0) continue;
      auto holder = engine::Sprite::create();
      holder->setPosition(200.0f + 200.0f * static_cast<float>(place++), 300);
      scene->addChild(holder);
      enemy->imgContainer = holder;
    }
  }
  // The opposing card of `shortId` revealed on the opponent panel at x.
  FightEnemyCardPtr reveal(int shortId, float x) {
    const auto entry = scene->shortIDToRealId(shortId);
    EXPECT_TRUE(entry);
    auto card = scene->getPVPEnemyCardItemInfo(static_cast<long long>(entry->realId));
    EXPECT_TRUE(card);
    auto box = std::make_shared<FightEnemyCardContainer>(scene, card);
    box->setPosition(x, 80);
    scene->enemyInfoView->enemyInfo_panel->addChild(box);
    scene->enemyInfoView->PvpPlayedMCArr.push_back(box);
    return box;
  }
  // An action record as the round player hands it on.
  std::shared_ptr<FightActionObject> record(const json& entry) {
    auto action = std::make_shared<FightActionObject>(entry);
    const long long id = action->skillId();
    if (id > 0) action->skillInfo = SkillProxy::getInstance().getSkill(id);
    if (action->skillInfo) action->actionType = action->skillInfo->skillType;
    if (action->c2 > 0) {
      const auto e = scene->shortIDToRealId(action->c2);
      action->playerType = e ? e->type : 0;
    } else {
      action->playerType = action->c2 == 0 ? 0 : -1;
    }
    return action;
  }
  // Kept by the caller, as the round player keeps the running action: an action dropped is
  // abandoned.
  template <typename Action>
  std::shared_ptr<Action> start(const json& entry, int& ends) {
    auto action = std::make_shared<Action>(scene, record(entry), [&ends] { ++ends; });
    action->startAction();
    return action;
  }
  // Seconds on the fixed clock until `ends` is non-zero; -1 after `limit`.
  double secondsUntilEnd(const int& ends, double limit = 5) {
    double t = 0;
    while (ends == 0 && t < limit) {
      world.advance(1.0 / 60);
      t += 1.0 / 60;
    }
    return ends == 0 ? -1 : t;
  }
  engine::DisplayObjectPtr face(int shortId) const {
    auto box = scene->getCardBoxItem(shortId);
    return box && box->handCardView ? box->handCardView->cardImg_Panel : nullptr;
  }

  WidgetWorld world;
  std::shared_ptr<FightSceneView> scene;
};

}  // namespace dorvane::testing
