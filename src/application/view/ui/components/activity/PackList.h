#pragma once
// The list of a pack panel (the level packs, the login-day packs): rows as high as the row
// template, none selectable, filled anew at each refresh; an emptied list shows empty. Its
// refresh sits in the refresh slot the two share. The slot outlives the panel, so it holds the
// list weakly: a refresh after the panel went reaches nothing.

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ItemRenderer.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class PackList {
 public:
  using RowFactory = std::function<engine::ItemRendererPtr(pugi::xml_node row)>;
  using RowsFun = std::function<std::vector<nlohmann::json>()>;

  template <class Row>
  void show(TListPtr list, RowsFun rows) {
    show(std::move(list), [](pugi::xml_node row) { return std::make_shared<Row>(row); }, std::move(rows));
  }
  // Takes the list's rows from `factory` and their data from `rows`, takes the shared slot and
  // fills the list.
  void show(TListPtr list, const RowFactory& factory, RowsFun rows);
  void refresh();
  // The list goes; a later refresh does nothing.
  void clear();

  const TListPtr& list() const { return list_; }

 private:
  TListPtr list_;
  RowsFun rows_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace dorvane
