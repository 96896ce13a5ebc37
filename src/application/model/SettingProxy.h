#pragma once
// The rows of the settings menu, from config/setting.xml, in file order. Filled once at start-up
// and kept until the process ends; logout leaves them.

#include <memory>
#include <optional>
#include <vector>

#include "application/vo/object/SettingObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class SettingProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  using List = std::vector<std::shared_ptr<SettingObject>>;

  static SettingProxy& getInstance();
  SettingProxy(const SettingProxy&) = delete;
  SettingProxy& operator=(const SettingProxy&) = delete;

  // A document with at least one "set" row replaces the list; any other keeps the old one.
  void setSettingList(const XmlPtr& xml);
  // Nothing before the table is handed over. The table the start-up kept for this owner is
  // taken over on the first ask.
  const std::optional<List>& getSettingList();

  // Forgets the list (a test starts from no table).
  void clear() { list_.reset(); }

 private:
  SettingProxy() = default;
  std::optional<List> list_;
};

}  // namespace dorvane
