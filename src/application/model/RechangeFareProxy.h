#pragma once
// The recharge welfare rows, in table order; none when the build ships no welfare table.

#include <memory>
#include <optional>
#include <vector>

#include "application/vo/object/RechangeFareObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class RechangeFareProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  using FareList = std::vector<std::shared_ptr<RechangeFareObject>>;

  static RechangeFareProxy& getInstance();
  RechangeFareProxy(const RechangeFareProxy&) = delete;
  RechangeFareProxy& operator=(const RechangeFareProxy&) = delete;

  void setRechangeList(XmlPtr xml);
  // Null while no table was given.
  const FareList* getRechangeList();

 private:
  RechangeFareProxy() = default;
  std::optional<FareList> list_;
};

}  // namespace dorvane
