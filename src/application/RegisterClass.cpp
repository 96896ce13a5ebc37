#include "application/RegisterClass.h"

#include <SDL.h>

#include "application/view/EmptyScreenHost.h"
#include "application/view/ui/CardPopupManager.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/setting/SettingSceneManager.h"

namespace dorvane {

namespace {

RegisterClass::Factory emptyHost(const std::string& qualified, bool isScene) {
  return [qualified, isScene](const std::string& name, std::weak_ptr<BaseMediator> host,
                              std::optional<Payload> data) -> BaseMediatorPtr {
    return std::make_shared<EmptyScreenHost>(qualified, isScene, name, std::move(host), std::move(data));
  };
}

template <typename T>
RegisterClass::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
    return std::make_shared<T>(name, std::move(host), std::move(data));
  };
}

}  // namespace

RegisterClass& RegisterClass::getInstance() {
  static RegisterClass instance;
  return instance;
}

void RegisterClass::add(const std::string& package, const std::string& shortName, Factory factory) {
  factories_[package + "." + shortName] = std::move(factory);
}

void RegisterClass::setRegisterClass() {
  RegisterClass& r = getInstance();
  const std::string ui = "application.view.ui";
  for (const char* scene :
       {"LoginSceneManager", "SelectAreaSceneManager", "BrightSceneManager",
        "BackpackSceneManager", "TeamSceneManager", "FriendSceneManager", "StrengthenSceneManager",
        "AthleticsSceneManager", "BanditsSceneManager", "ShopSceneManager", "WantedSceneManager",
        "ActivitySceneManager", "FundSceneManager", "PataSceneManager", "PvpRankSceneManager", "EmailSceneManager"})
    r.add(ui, scene, emptyHost(ui + "." + scene, true));
  r.add(ui, "MainSceneManager", made<MainSceneManager>());
  r.add(ui, "SettingSceneManager", made<SettingSceneManager>());
  r.add("application.view.fight", "FightSceneManager", emptyHost("application.view.fight.FightSceneManager", true));
  r.add(ui, "CardPopupManager",
        [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
          return std::make_shared<CardPopupManager>(name, std::move(host), std::move(data));
        });
  const std::pair<const char*, const char*> popups[] = {
      {"application.view.fight.PVE.components", "FightResultView"},
      {"application.view.ui.components.integral", "IntegralListPopuoView"},
      {"application.view.ui.components.starCard", "StarCardPopuoView"},
      {"application.view.ui.components.dailyLog", "DailyLogListPopuoView"},
      {"application.view.ui.components.signin", "SigninListPopuoView"},
      {"application.view.ui.components.gift", "GiftsListPopuoView"},
      {"application.view.ui.components.rechange", "RechangeListPopuoView"},
      {"application.view.ui.components.pata", "PataRankListPopuoView"},
      {"application.view.ui.components.pata", "PataAwardListPopuoView"},
      {"application.view.ui.components.bright", "BrightResultView"},
      {"application.view.ui.components.vip", "VipViewPopuoView"},
      {"application.view.ui.components.vip", "VipPreviewListPopuoView"},
      {"application.view.ui.components.team", "RivalTeamListPopuoView"},
  };
  for (const auto& [package, cls] : popups)
    r.add(package, cls, emptyHost(std::string(package) + "." + cls, false));
  // The battle's skill actions come with the battle; their names are held already.
  for (int i = 0; i <= 15; ++i) {
    const std::string package = "application.view.fight.PVE.action.skill.skill" + std::to_string(i);
    const std::string cls = "FightSkillAction" + std::to_string(i);
    r.add(package, cls, emptyHost(package + "." + cls, false));
  }
}

BaseMediatorPtr RegisterClass::build(const std::string& qualifiedName, const std::string& name,
                                     std::weak_ptr<BaseMediator> host, std::optional<Payload> data) const {
  auto it = factories_.find(qualifiedName);
  if (it == factories_.end()) {
    SDL_Log("RegisterClass: no class registered as %s", qualifiedName.c_str());
    return nullptr;
  }
  return it->second(name, std::move(host), std::move(data));
}

std::vector<std::string> RegisterClass::names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

}  // namespace dorvane
