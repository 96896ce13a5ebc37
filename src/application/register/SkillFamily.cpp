// The classes of the per-skill actions, and the debug console's "skill" command, which plays one
// action record through a named dispatcher on the open battle.

#include "application/register/FeatureClasses.h"

#include <memory>
#include <string>

#include "application/GameConfig.h"
#include "application/RegisterClass.h"
#include "application/utils/debug/DebugStatement.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/FightRoundMediator.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamily.h"
#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"

namespace dorvane {

namespace {

// Registers dispatchers for fourteen skill types and a debug command that plays one action by
// hand. addDispatcher puts a factory in RegisterClass under a name built from N; playSkill builds
// a name of the same pattern from the typed number, asks RegisterClass for the action and starts
// it on the FightSceneView that openBattle finds. The running action is kept in one shared slot,
// which its end callback clears.
template <int N>
void addDispatcher(RegisterClass& r) {
  // For N = 12 the package ends in skill.skill12 and the class name is FightSkillAction12.
  std::string package = "application.view.fight.PVE.action.skill.skill", name = "FightSkillAction";
  package += std::to_string(N);
  name += std::to_string(N);
  r.addSkillAction(package, name,
                   [](std::weak_ptr<FightSceneView> scene, std::shared_ptr<FightActionObject> action,
                      std::function<void()> next) -> std::shared_ptr<FightSkillBaseAction> {
                     return std::make_shared<FightSkillFamilyDispatcher<N>>(std::move(scene), std::move(action),
                                                                           std::move(next));
                   });
}

// Searches depth first, a node before its children, and returns the first battle view. A null node
// fails both casts and gives null, so callers need not check for it.
std::shared_ptr<FightSceneView> openBattle(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = openBattle(c->getChildAt(i))) return found;
  return nullptr;
}

// "skill N {record}": the record as the round player reads it, played by FightSkillAction<N>.
std::string playSkill(const std::string& args, const std::shared_ptr<FightSkillActionPtr>& playing) {
  const std::size_t space = args.find(' ');
  // Without a space, find gives npos and substr takes the whole text, so "3" means type 3 with an
  // empty record.
  const std::string type = args.substr(0, space);
  // Built by append: gcc 12 at -O2 warns falsely on a string plus a literal.
  auto say = [&type](const char* what, const std::string& more = std::string()) {
    std::string out = "skill ";
    out += type;
    out += what;
    out += more;
    return out;
  };
  if (!engine::textToInt64(type)) return "skill: the type must be a number";
  const nlohmann::json record = space == std::string::npos
                                    ? nlohmann::json::object()
                                    : nlohmann::json::parse(args.substr(space + 1), nullptr, false);
  // The parser is told not to throw: malformed text gives a discarded value, which is not an
  // object and ends here too.
  if (!record.is_object()) return say(": the record is not a JSON object");
  auto app = GameConfig::getInstance().appView.lock();
  auto battle = app ? openBattle(app->sceneView) : nullptr;
  if (!battle) return say(": no battle is open");
  std::string name = FightSkillBaseAction::kSkillPackage;
  name += ".skill";
  name += type;
  name += ".FightSkillAction";
  name += type;
  auto action = FightRoundMediator::actionOf(record, battle.get());
  // The slot holds the action and the action is given the callback, so a shared pointer captured
  // there could form a cycle; the weak one cannot.
  std::weak_ptr<FightSkillActionPtr> holder = playing;
  *playing = RegisterClass::getInstance().buildSkillAction(name, battle, action, [holder] {
    if (auto h = holder.lock()) h->reset();
  });
  if (!*playing) return say(": no dispatcher ", name);
  // Kept until it ends, as the round player keeps the action it plays.
  auto keep = *playing;
  // If the end callback runs before startAction returns, it empties the slot; keep still holds the
  // action for the rest of the call.
  keep->startAction();
  return say(" played");
}

}  // namespace

void registerSkillFamilyClasses(RegisterClass& r) {
  addDispatcher<1>(r);
  addDispatcher<2>(r);
  addDispatcher<3>(r);
  addDispatcher<4>(r);
  addDispatcher<5>(r);
  addDispatcher<6>(r);
  addDispatcher<7>(r);
  // 8 is skipped because Skills.cpp registers FightSkillAction8 with a class of its own.
  addDispatcher<9>(r);
  addDispatcher<10>(r);
  addDispatcher<11>(r);
  addDispatcher<12>(r);
  addDispatcher<13>(r);
  addDispatcher<14>(r);
  addDispatcher<15>(r);
  auto playing = std::make_shared<FightSkillActionPtr>();
  DebugStatement::getInstance().add("skill", [playing](const std::string& args) { return playSkill(args, playing); });
}

}  // namespace dorvane
