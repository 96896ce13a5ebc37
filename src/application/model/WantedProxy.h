#pragma once
// The wanted instance table ("instancexml"). A record of a chase is a copy of its table row with
// the server's state laid over it.

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "application/vo/object/WantedObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class WantedProxy {
 public:
  using json = nlohmann::json;

  static WantedProxy& getInstance();
  WantedProxy(const WantedProxy&) = delete;
  WantedProxy& operator=(const WantedProxy&) = delete;

  // Rebuilds the table from every "instances" row; a missing table or one without rows changes
  // nothing.
  void setMantedList(std::shared_ptr<const engine::XmlDocument> doc);
  // A new record of the row, or an empty record for an id the table lacks.
  WantedPtr getManted(int instanceId) const;
  // The row of the id laid over by the server's "wanted" object.
  WantedPtr recordOf(const json& wanted) const;

  const std::map<int, json>& mantedDic() const;

 private:
  WantedProxy() = default;
  // The loader's table is taken on first use, whenever the proxy was made.
  void takeKept() const;
  void load(const engine::XmlDocument& doc) const;

  mutable std::map<int, json> mantedDic_;
};

}  // namespace dorvane
