/*
 * Maps pairs of folder and class name to factories and runs the matching one on request.
 * Registration goes through static methods that fetch the single instance themselves.
 */
#include "application/view/ui/components/SubViewRegistry.h"

namespace dorvane {

SubViewRegistry& SubViewRegistry::getInstance() {
  // Created on first use, so a registration made during static initialisation finds the map ready.
  static SubViewRegistry instance;
  return instance;
}

void SubViewRegistry::add(const std::string& folder, const std::string& cls, Factory factory) {
  getInstance().factories_[{folder, cls}] = std::move(factory);
}

void SubViewRegistry::remove(const std::string& folder, const std::string& cls) {
  getInstance().factories_.erase({folder, cls});
}

bool SubViewRegistry::has(const std::string& folder, const std::string& cls) const {
  return factories_.count({folder, cls}) != 0;
}

FeatureSubViewPtr SubViewRegistry::build(const std::string& folder, const std::string& cls, const std::string& name,
                                         std::weak_ptr<BaseMediator> host, const Payload& args) const {
  auto it = factories_.find({folder, cls});
  if (it == factories_.end() || !it->second) return nullptr;
  return it->second(name, std::move(host), args);
}

}  // namespace dorvane
