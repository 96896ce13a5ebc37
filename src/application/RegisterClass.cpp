#include "application/RegisterClass.h"

#include <SDL.h>

#include "application/register/MailChat.h"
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
  registerMailChatClasses(r);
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
