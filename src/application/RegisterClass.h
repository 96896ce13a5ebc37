#pragma once
// The class registry: builds the classes the screen table names from their qualified names (the
// package path and the class name joined by dots), and the battle's skill actions by theirs. A
// plain name-to-factory table; each feature adds its own classes from its registration file
// (application/register/<Feature>.cpp).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"

namespace dorvane {

class FightActionObject;
class FightSceneView;
class FightSkillBaseAction;

class RegisterClass {
 public:
  using Factory = std::function<BaseMediatorPtr(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                std::optional<Payload> data)>;
  // A skill action is no screen: the battle builds it with its scene, the action record and the
  // function that plays the next action, and starts it.
  using SkillActionFactory = std::function<std::shared_ptr<FightSkillBaseAction>(
      std::weak_ptr<FightSceneView> scene, std::shared_ptr<FightActionObject> action, std::function<void()> next)>;

  static RegisterClass& getInstance();
  RegisterClass(const RegisterClass&) = delete;
  RegisterClass& operator=(const RegisterClass&) = delete;

  // Registers the entry classes, then calls each feature's registration; a second call changes
  // nothing.
  static void setRegisterClass();

  void add(const std::string& package, const std::string& shortName, Factory factory);
  void remove(const std::string& qualifiedName) { factories_.erase(qualifiedName); }
  bool has(const std::string& qualifiedName) const { return factories_.count(qualifiedName) != 0; }
  // Null for a name never registered.
  BaseMediatorPtr build(const std::string& qualifiedName, const std::string& name, std::weak_ptr<BaseMediator> host,
                        std::optional<Payload> data = std::nullopt) const;
  std::vector<std::string> names() const;

  // A null factory holds the name until its action is built.
  void addSkillAction(const std::string& package, const std::string& shortName, SkillActionFactory factory);
  bool hasSkillAction(const std::string& qualifiedName) const { return skillActions_.count(qualifiedName) != 0; }
  // Null, with a trace line, for a name never registered or held without a factory.
  std::shared_ptr<FightSkillBaseAction> buildSkillAction(const std::string& qualifiedName,
                                                         std::weak_ptr<FightSceneView> scene,
                                                         std::shared_ptr<FightActionObject> action,
                                                         std::function<void()> next) const;
  std::vector<std::string> skillActionNames() const;

  // The stand-in of a class whose screen comes later: an EmptyScreenHost under its name.
  static Factory emptyHost(const std::string& qualified, bool isScene);
  void addEmptyHost(const std::string& package, const std::string& shortName, bool isScene = false);
  // A class built with (module name, host, data).
  template <typename T>
  static Factory made() {
    return [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
      return std::make_shared<T>(name, std::move(host), std::move(data));
    };
  }

 private:
  RegisterClass() = default;
  std::map<std::string, Factory> factories_;
  std::map<std::string, SkillActionFactory> skillActions_;
};

}  // namespace dorvane
