#pragma once
// The owner of the battle effect table. Until the battle arrives it keeps the table it is handed
// at start-up; the battle work builds its effect records from it.

#include <memory>

#include "engine/data/XmlDocument.h"

namespace dorvane {

class ActionEffectProxy {
 public:
  static ActionEffectProxy& getInstance();
  ActionEffectProxy(const ActionEffectProxy&) = delete;
  ActionEffectProxy& operator=(const ActionEffectProxy&) = delete;

  // A later table replaces the one kept.
  void setEffectList(std::shared_ptr<const engine::XmlDocument> table) { table_ = std::move(table); }
  const std::shared_ptr<const engine::XmlDocument>& effectTable() const { return table_; }

 private:
  ActionEffectProxy() = default;
  std::shared_ptr<const engine::XmlDocument> table_;
};

}  // namespace dorvane
