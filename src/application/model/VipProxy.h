#pragma once
// The VIP levels as a list, for the VIP preview: built once from the VIP table on first request.

#include <memory>
#include <optional>
#include <vector>

#include "application/vo/object/VipObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class VipProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  using VipList = std::vector<std::shared_ptr<VipObject>>;

  static VipProxy& getInstance();
  VipProxy(const VipProxy&) = delete;
  VipProxy& operator=(const VipProxy&) = delete;

  void setVipList(XmlPtr xml);
  // Every level in table order; null while the table has no level row.
  const VipList* getVipArr();

 private:
  VipProxy() = default;
  XmlPtr xml_;
  std::optional<VipList> list_;
};

}  // namespace dorvane
