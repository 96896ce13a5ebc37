#pragma once
// The reward rows of the fund, sign-in and gift lists: an item string ("kind,id,count" entries
// joined by ";") laid out as award views side by side in a row's container, and the same entries
// as the floating reward texts take them.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/ui/common/AwardView.h"
#include "system/utils/tcontrol/TScrollContainer.h"

namespace dorvane {

class AwardStrip {
 public:
  AwardStrip() = delete;

  // The entries of the string, empty ones kept (they hold their place in the spacing).
  static std::vector<std::string> entries(const std::string& award);
  // The non-empty entries as the floating texts' form 1 takes them.
  static nlohmann::json floating(const std::string& award);
  // Empties the container and adds one award view per non-empty entry: entry i at
  // x = (width − columns × view width) ÷ (columns + 1) × (i + 1) + view width × i, centred
  // vertically; columns 0 centres a single entry and spaces several in thirds, as the fund rows do.
  static std::vector<AwardViewPtr> show(TScrollContainer& box, const std::string& award, int columns,
                                        std::vector<AwardViewPtr> old = {});
};

}  // namespace dorvane
