// The arena's replay against another player, played by the round player from the test server's
// fixture: the reveals bring the opposing cards in before their skills, every skill is announced
// by its banner first, the skills of types 3, 8 and 11 show what they show, and the fight reaches
// its result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "application/RegisterClass.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamily.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/PVE/FightRoundMediator.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "engine/ui/Label.h"
#include "tests/client/skills/SkillSceneSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Takes only the rounds from the fixture and writes the fields around them here. Without the
// environment variable the path starts at the working directory.
json arenaReplay() {
  const char* source = std::getenv("DORVANE_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/tools/testserver/data/fight-arena.json");
  json fixture = json::parse(in, nullptr, false);
  return {{"result", 0}, {"type", 2}, {"isAuto", 1}, {"round", fixture["rank"]["round"]}};
}

// Searches depth first and returns the first match. A null node fails both casts and gives null.
std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findView(c->getChildAt(i))) return found;
  return nullptr;
}

// Adds to the set without clearing it, so calling it every frame gathers all words seen so far,
// each once. Visibility is not checked.
void collectWords(const engine::DisplayObjectPtr& node, std::set<std::string>& out) {
  if (auto label = std::dynamic_pointer_cast<engine::Label>(node)) out.insert(label->text());
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i) collectWords(c->getChildAt(i), out);
}

// Counts the per-skill dispatchers of types 3 and 11 that anything builds while it lives.
template <int N>
void countBuilds(int& built) {
  // The number completes both names: for 3 they end in skill3 and FightSkillAction3. restoreBuilds
  // has to form the same pair to replace this entry.
  std::string package = "application.view.fight.PVE.action.skill.skill", name = "FightSkillAction";
  package += std::to_string(N);
  name += std::to_string(N);
  // The builder holds the counter by reference, so the counter must live for as long as this entry
  // can be called.
  RegisterClass::getInstance().addSkillAction(
      package, name,
      [&built](std::weak_ptr<FightSceneView> s, std::shared_ptr<FightActionObject> a, std::function<void()> e)
          -> std::shared_ptr<FightSkillBaseAction> {
        // Counts first, then builds the usual dispatcher, so that counting does not change how a
        // skill plays.
        ++built;
        return std::make_shared<FightSkillFamilyDispatcher<N>>(std::move(s), std::move(a), std::move(e));
      });
}

template <int N>
void restoreBuilds() {
  std::string package = "application.view.fight.PVE.action.skill.skill", name = "FightSkillAction";
  package += std::to_string(N);
  name += std::to_string(N);
  // Registers a builder without a counter under the same names, so the entry no longer refers to
  // the test's local variable.
  RegisterClass::getInstance().addSkillAction(
      package, name,
      [](std::weak_ptr<FightSceneView> s, std::shared_ptr<FightActionObject> a, std::function<void()> e)
          -> std::shared_ptr<FightSkillBaseAction> {
        return std::make_shared<FightSkillFamilyDispatcher<N>>(std::move(s), std::move(a), std::move(e));
      });
}

// Prepares the skill scene as a replay. The fight type is stored in the proxy here, before the
// test dispatches the signal that opens the fight.
class ArenaReplay : public testing::SkillScene {
 protected:
  void SetUp() override {
    SkillScene::SetUp();
    connectFightHooks();
    FightTypeObject replay;
    replay.type = 4;
    replay.startType = 2;
    replay.name = "战报录像";
    FightProxy::getInstance().currentFightType = replay;
  }
  // Null until the popup layer's base is the result view, which makes it the test's sign that the
  // fight has ended.
  std::shared_ptr<FightResultView> result() const {
    return std::dynamic_pointer_cast<FightResultView>(world.app()->popView->baseSprite);
  }
};

TEST_F(ArenaReplay, RevealsBannersAndSkillsPlayInTheirOrderToTheResult) {
  int familyBuilt = 0;
  countBuilds<3>(familyBuilt);
  countBuilds<11>(familyBuilt);
  const json reply = arenaReplay();
  ASSERT_EQ(reply["round"].size(), 4u) << "the fixture is read";
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", reply));
  // The search below needs the fight view to be in the scene, so the signal gets two frames to
  // take effect.
  world.driver.runFrames(2);
  auto view = findView(world.app()->sceneView);
  ASSERT_TRUE(view);

  std::vector<std::string> stripes;
  std::set<std::string> words;
  bool passed = false;
  std::size_t mostRevealed = 0;
  // Keeps the last banner recorded, so that one staying up for many frames is entered once.
  // Holding it by shared pointer also keeps its address from being reused by the next banner.
  std::shared_ptr<FightSkillNameBg> lastStripe;
  // The condition does the sampling as well. It looks at the scene each time it is called and
  // returns true only when the result shows.
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // A banner whose stripe is not there yet is not recorded as seen, so it is tried again on
        // the next call.
        if (auto stripe = view->fightSkillName ? view->fightSkillName->_skillNameBg : nullptr;
            stripe && stripe != lastStripe && stripe->stripe()) {
          lastStripe = stripe;
          std::set<std::string> name;
          collectWords(stripe->nameLabel(), name);
          // An entry is the stripe's name, a space and the skill's name, as in "lantiao_bg 破军". A
          // label without words leaves the second part empty.
          stripes.push_back(stripe->stripe()->name() + " " + (name.empty() ? "" : *name.begin()));
          // A card's skill comes only after its reveal.
          if (view->fightSkillName->realIdObj && view->fightSkillName->realIdObj->type == 3) {
            EXPECT_TRUE(view->enemyInfoView->getEnemyCardBoxItem(view->fightSkillName->realIdObj->shortId))
                << "card " << view->fightSkillName->realIdObj->shortId << " announced before its reveal";
          }
        }
        // Words may come and go during the fight, so they are gathered on each call rather than
        // read at the end.
        collectWords(view->enemyInfo_panel, words);
        // Stays true once the passing box has been seen, even after it leaves the scene.
        passed = passed || view->getChildByName("skill8Pass");
        // Keeps the peak, because the number of revealed cards can fall again before the result.
        mostRevealed = std::max(mostRevealed, view->enemyInfoView->PvpPlayedMCArr.size());
        return result() != nullptr;
      },
      60 * 60, 60));
  // The opposing player's own skills have no launcher picture: no banner, but their actions play.
  EXPECT_EQ(stripes, (std::vector<std::string>{"hongtiao_bg 浩然正气", "lantiao_bg 破军", "lantiao_bg 乾坤挪移",
                                               "lantiao_bg 乾坤挪移"}));
  EXPECT_TRUE(words.count("atk -300")) << "the opposing player's skill on its two boxes";
  EXPECT_FALSE(words.count("atk +200")) << "a card's first skill step shows no word";
  EXPECT_TRUE(passed) << "skill 8 passed a box of its target card across the scene";
  // Two in the first reveal; the opposing attack sends them away before the third, where it is built.
  EXPECT_GE(mostRevealed, 2u);
  // Zero means that neither counting builder was called during the whole replay.
  EXPECT_EQ(familyBuilt, 0) << "skills of types 3 and 11 play through the common actions";
  // Done once the fight is over, while the counter still exists.
  restoreBuilds<3>();
  restoreBuilds<11>();
}

}  // namespace
}  // namespace dorvane
