#pragma once
// The activities the activity hall lists, in their order, as rows {activityImg, ...}. It stands
// in for the hall list of the activity proxy until the activity work builds it: the scene asks
// it which activity to open and where that activity sits among the tabs.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace dorvane {

class ActivityHallList {
 public:
  using json = nlohmann::json;

  static ActivityHallList& getInstance();
  ActivityHallList(const ActivityHallList&) = delete;
  ActivityHallList& operator=(const ActivityHallList&) = delete;

  void setList(std::vector<json> rows) { rows_ = std::move(rows); }
  const std::vector<json>& list() const { return rows_; }
  // The row whose activityImg is the id; 0 gives the first row. Nothing when there is none.
  std::optional<json> getOpenId(int id) const;
  // The row's position in the list, -1 when it is not there.
  int getIndex(const json& row) const;

 private:
  ActivityHallList() = default;
  std::vector<json> rows_;
};

}  // namespace dorvane
