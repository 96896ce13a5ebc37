/*
 * Turns qualified text names into live objects through two separate tables, one for screen classes
 * and one for battle skill actions. Registration has to run first: setRegisterClass fills the
 * single shared instance with the entry screens and then passes that instance to the feature
 * functions. After that, build and buildSkillAction look a name up, log and return null when they
 * find nothing to run, and otherwise hand their arguments on to the stored factory. Both tables
 * use the same key form, package, dot, short name, so a lookup must spell the name exactly as it
 * was registered.
 */
#include "application/RegisterClass.h"

#include <SDL.h>

#include "application/register/FeatureClasses.h"
#include "application/view/EmptyScreenHost.h"
#include "application/view/ui/CardPopupManager.h"
#include "application/view/ui/components/activity/ActivitySceneManager.h"
#include "application/view/ui/components/area/SelectAreaSceneManager.h"
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"
#include "application/view/ui/components/backpack/BackpackSceneManager.h"
#include "application/view/ui/components/bandits/BanditsSceneManager.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "application/view/ui/components/email/EmailSceneManager.h"
#include "application/view/ui/components/friend/FriendSceneManager.h"
#include "application/view/ui/components/fund/FundSceneManager.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/pata/PataSceneManager.h"
#include "application/view/ui/components/pvpRank/PvpRankSceneManager.h"
#include "application/view/ui/components/setting/SettingSceneManager.h"
#include "application/view/ui/components/shop/ShopSceneManager.h"
#include "application/view/ui/components/strengthen/StrengthenSceneManager.h"
#include "application/view/ui/components/team/TeamSceneManager.h"
#include "application/view/ui/components/wanted/WantedSceneManager.h"

namespace dorvane {

// The instance is created on the first call and then lives until the program ends, so registration
// doesn't depend on the start-up order of other static objects.
RegisterClass& RegisterClass::getInstance() {
  static RegisterClass instance;
  return instance;
}

// The returned factory holds its own copies of the qualified name and the flag, because it stays
// in the table long after this call's arguments are gone. The qualified name is fixed here, while
// the module name arrives with each build.
RegisterClass::Factory RegisterClass::emptyHost(const std::string& qualified, bool isScene) {
  return [qualified, isScene](const std::string& name, std::weak_ptr<BaseMediator> host,
                              std::optional<Payload> data) -> BaseMediatorPtr {
    return std::make_shared<EmptyScreenHost>(qualified, isScene, name, std::move(host), std::move(data));
  };
}

// Adding a name again replaces its factory, so the last registration wins. For example,
// "application.view.ui" and "ShopSceneManager" give the key
// "application.view.ui.ShopSceneManager". The factory must not be empty, since build calls it
// without checking.
void RegisterClass::add(const std::string& package, const std::string& shortName, Factory factory) {
  factories_[package + "." + shortName] = std::move(factory);
}

// The host is given the same joined name that add uses as the key, so the two must be put together
// in the same way.
void RegisterClass::addEmptyHost(const std::string& package, const std::string& shortName, bool isScene) {
  add(package, shortName, emptyHost(package + "." + shortName, isScene));
}

// Unlike add, this accepts an empty factory; buildSkillAction tests for one before calling.
void RegisterClass::addSkillAction(const std::string& package, const std::string& shortName,
                                   SkillActionFactory factory) {
  skillActions_[package + "." + shortName] = std::move(factory);
}

void RegisterClass::setRegisterClass() {
  RegisterClass& r = getInstance();
  const std::string ui = "application.view.ui";
  // The name is plain text that the compiler can't check against the type beside it, so a renamed
  // class needs both changed. made needs the complete type, hence the include of each screen's
  // header above.
  r.add(ui, "LoginSceneManager", made<LoginSceneManager>());
  r.add(ui, "SelectAreaSceneManager", made<SelectAreaSceneManager>());
  r.add(ui, "MainSceneManager", made<MainSceneManager>());
  r.add(ui, "SettingSceneManager", made<SettingSceneManager>());
  r.add(ui, "TeamSceneManager", made<TeamSceneManager>());
  r.add(ui, "BackpackSceneManager", made<BackpackSceneManager>());
  r.add(ui, "StrengthenSceneManager", made<StrengthenSceneManager>());
  r.add(ui, "EmailSceneManager", made<EmailSceneManager>());
  r.add(ui, "FriendSceneManager", made<FriendSceneManager>());
  r.add(ui, "PvpRankSceneManager", made<PvpRankSceneManager>());
  r.add(ui, "AthleticsSceneManager", made<AthleticsSceneManager>());
  r.add(ui, "BrightSceneManager", made<BrightSceneManager>());
  r.add(ui, "PataSceneManager", made<PataSceneManager>());
  r.add(ui, "WantedSceneManager", made<WantedSceneManager>());
  r.add(ui, "BanditsSceneManager", made<BanditsSceneManager>());
  r.add(ui, "ShopSceneManager", made<ShopSceneManager>());
  r.add(ui, "ActivitySceneManager", made<ActivitySceneManager>());
  r.add(ui, "FundSceneManager", made<FundSceneManager>());
  r.add(ui, "CardPopupManager", made<CardPopupManager>());

  // These run after the entry screens, so a feature that adds one of the names above replaces that
  // entry.
  registerFightIntakeClasses(r);
  registerBattleSceneClasses(r);
  registerAttacksClasses(r);
  registerSkillsClasses(r);
  registerSkillFamilyClasses(r);
  registerLineUpClasses(r);
  registerStrengthenClasses(r);
  registerSettingsClasses(r);
  registerStoryMapClasses(r);
  registerSweepTowerClasses(r);
  registerWantedBanditsClasses(r);
  registerRankArenaClasses(r);
  registerAthleticsClasses(r);
  registerReportsEscortClasses(r);
  registerShopClasses(r);
  registerRechargeClasses(r);
  registerFundSigninClasses(r);
  registerActivityHallClasses(r);
  registerMailChatClasses(r);
  registerChannelsClasses(r);
}

BaseMediatorPtr RegisterClass::build(const std::string& qualifiedName, const std::string& name,
                                     std::weak_ptr<BaseMediator> host, std::optional<Payload> data) const {
  // find is used because indexing the map would insert an empty factory for an unknown name, after
  // which has would report it as registered.
  auto it = factories_.find(qualifiedName);
  if (it == factories_.end()) {
    SDL_Log("RegisterClass: no class registered as %s", qualifiedName.c_str());
    return nullptr;
  }
  return it->second(name, std::move(host), std::move(data));
}

// The names come out in the map's sorted order, not in order of registration. The list is a copy,
// so a caller may add or remove classes while going through it.
std::vector<std::string> RegisterClass::names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

std::shared_ptr<FightSkillBaseAction> RegisterClass::buildSkillAction(const std::string& qualifiedName,
                                                                      std::weak_ptr<FightSceneView> scene,
                                                                      std::shared_ptr<FightActionObject> action,
                                                                      std::function<void()> next) const {
  auto it = skillActions_.find(qualifiedName);
  if (it == skillActions_.end()) {
    SDL_Log("RegisterClass: no skill action registered as %s", qualifiedName.c_str());
    return nullptr;
  }
  // A held name passes the lookup above, and hasSkillAction reports true for it, yet there is
  // nothing to call: invoking an empty std::function throws std::bad_function_call.
  if (!it->second) {
    SDL_Log("RegisterClass: the skill action %s is not built yet", qualifiedName.c_str());
    return nullptr;
  }
  return it->second(std::move(scene), std::move(action), std::move(next));
}

// Names held without a factory are listed too, so a name from this list can still give null when
// built.
std::vector<std::string> RegisterClass::skillActionNames() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : skillActions_) out.push_back(name);
  return out;
}

}  // namespace dorvane
