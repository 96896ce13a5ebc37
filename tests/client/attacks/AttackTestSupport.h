#pragma once
// A battle scene for the attack suites: the shipped layout and effect table, the clip atlas of
// the build, monsters standing in the scene's places with their figures, cards on the table, and
// a record of what the scene showed frame by frame.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "application/model/ActionEffectProxy.h"
#include "application/model/CardProxy.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/effect/FrameActionEffect.h"
#include "application/vo/object/FightActionObject.h"
#include "engine/display/Quad.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane::testing {

inline std::shared_ptr<const engine::XmlDocument> shippedEffectTable() {
  return std::make_shared<engine::XmlDocument>(
      engine::XmlDocument::parse(readFile(builtAppDir() / "config" / "actionEffect.xml")));
}

class AttackWorld {
 public:
  AttackWorld() {
    resetFight();
    world.store.addMTexture("cardBasisEffect", readFile(builtAppDir() / "res/mc/cardBasisEffect.xml"),
                            readFile(builtAppDir() / "res/mc/cardBasisEffect.png"));
    MCTextureProxy::getInstance().setTextureList(&world.store);
    ActionEffectProxy::getInstance().setEffectList(shippedEffectTable());
    hub = std::make_shared<FightSceneView>([] {}, 1);
    world.driver.stage()->addChild(hub);
    hub->setVisible(true);
    hub->fightRound = std::make_shared<FightDataObject>();
    hub->fightRound->p2 = 1000;
    hub->fightRound->mytHp = 1000;
    if (hub->mineHpView) hub->mineHpView->getFightData(hub->fightRound);
  }
  ~AttackWorld() {
    engine::TweenEngine::getInstance().killAll();
    hub->delPanel();
    hub->removeFromParent(true);
    ActionEffectProxy::getInstance().setEffectList(shippedEffectTable());
    resetFight();
  }
  AttackWorld(const AttackWorld&) = delete;
  AttackWorld& operator=(const AttackWorld&) = delete;

  // A monster standing in scene place `place` with its figure.
  EnemyPtr monster(int shortId, int hp, int place) {
    auto enemy = std::make_shared<EnemyObject>();
    enemy->shortId = shortId;
    enemy->name = "怪";
    enemy->name += std::to_string(shortId);
    enemy->hp = enemy->tHp = hp;
    enemy->imgContainer = hub->enemyMCArr.at(static_cast<std::size_t>(place));
    enemy->imgContainer->setVisible(true);
    auto figure = engine::Quad::create(120, 160, 0x884422);
    hub->enemyMCArr[static_cast<std::size_t>(place)]->addChild(figure);
    enemy->bodyImg = figure;
    hub->fightRound->enemyList.push_back(enemy);
    return enemy;
  }
  // The opposing player, short id -1, in place 0.
  EnemyPtr opponent(int hp) {
    EnemyPtr enemy = monster(-1, hp, 0);
    enemy->type = 2;
    return enemy;
  }
  // Cards with these short ids dealt into boxes 0, 1, … and laid on the table in that order.
  void playCards(const std::vector<int>& shortIds) {
    for (std::size_t i = 0; i < shortIds.size(); ++i) {
      auto card = CardProxy::getInstance().getCard(100104);
      card->fCardIndex = shortIds[i];
      const auto& box = hub->headCardBoxArr.at(i);
      box->initHandCard(card, static_cast<int>(i), static_cast<int>(shortIds.size()), nullptr);
      auto face = box->handCardView;
      hub->addChild(face);
      face->setPosition(100 + 140 * static_cast<float>(i), 520);
      box->isPlayed = face->isPlayed = true;
      hub->playedMCArr.push_back(face);
    }
  }
  std::shared_ptr<FightActionObject> record(const nlohmann::json& fields, int playerType) {
    auto action = std::make_shared<FightActionObject>(fields);
    action->playerType = playerType;
    return action;
  }

  // The effect clips on the scene now, by row id.
  std::vector<int> clipsShown() const {
    std::vector<int> ids;
    for (int i = 0; i < hub->numChildren(); ++i)
      if (auto clip = std::dynamic_pointer_cast<FrameActionEffect>(hub->getChildAt(i)); clip && clip->hasClip())
        ids.push_back(clip->effectData->effectId);
    return ids;
  }

  // Runs frames until `done` or `seconds` have passed, counting the clips of `row` (0: any) that appear.
  template <typename F>
  bool runWatching(double seconds, F done, int row = 0) {
    const int n = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < n; ++i) {
      note(row);
      if (done()) return true;
      world.driver.runFrames(1);
    }
    note(row);
    return done();
  }
  // A clip counts once from the frame it appears in (a later clip may reuse a gone one's address).
  void note(int row) {
    std::set<const void*> now;
    for (int i = 0; i < hub->numChildren(); ++i)
      if (auto clip = std::dynamic_pointer_cast<FrameActionEffect>(hub->getChildAt(i));
          clip && clip->hasClip() && (row == 0 || clip->effectData->effectId == row))
        now.insert(clip.get());
    for (const void* clip : now)
      if (!lastClips_.count(clip)) ++clipsAppeared;
    lastClips_ = std::move(now);
  }

  WidgetWorld world;
  std::shared_ptr<FightSceneView> hub;
  int clipsAppeared = 0;

 private:
  std::set<const void*> lastClips_;
};

}  // namespace dorvane::testing
