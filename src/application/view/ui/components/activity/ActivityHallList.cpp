/*
 * Looks up rows of the ordered activity list, by id or by comparison with a whole row.
 */
#include "application/view/ui/components/activity/ActivityHallList.h"

#include "engine/data/Json.h"

namespace dorvane {

ActivityHallList& ActivityHallList::getInstance() {
  static ActivityHallList instance;
  return instance;
}

std::optional<nlohmann::json> ActivityHallList::getOpenId(int id) const {
  if (rows_.empty()) return std::nullopt;
  // An id of 0 is never compared with the rows; it takes the first one.
  if (id == 0) return rows_.front();
  for (const auto& row : rows_)
    if (engine::readInt(row, "activityImg") == id) return row;
  return std::nullopt;
}

int ActivityHallList::getIndex(const json& row) const {
  // Compares whole JSON values, so a row changed since it was fetched gives -1, and the first of
  // two equal rows wins.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == row) return static_cast<int>(i);
  return -1;
}

}  // namespace dorvane
