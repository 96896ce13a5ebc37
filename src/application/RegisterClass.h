#pragma once
// The class registry: builds the classes the screen table names from their qualified names (the
// package path and the class name joined by dots). A plain name-to-factory table.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"

namespace dorvane {

class RegisterClass {
 public:
  using Factory = std::function<BaseMediatorPtr(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                std::optional<Payload> data)>;

  static RegisterClass& getInstance();
  RegisterClass(const RegisterClass&) = delete;
  RegisterClass& operator=(const RegisterClass&) = delete;

  // Registers the 49 classes; a second call changes nothing.
  static void setRegisterClass();

  void add(const std::string& package, const std::string& shortName, Factory factory);
  bool has(const std::string& qualifiedName) const { return factories_.count(qualifiedName) != 0; }
  // Null for a name never registered.
  BaseMediatorPtr build(const std::string& qualifiedName, const std::string& name, std::weak_ptr<BaseMediator> host,
                        std::optional<Payload> data = std::nullopt) const;
  std::vector<std::string> names() const;

 private:
  RegisterClass() = default;
  std::map<std::string, Factory> factories_;
};

}  // namespace dorvane
