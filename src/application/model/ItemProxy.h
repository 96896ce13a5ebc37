#pragma once
// The prop table "propxml", read once into an index by prop id. Every lookup builds a new record,
// so a count set on one record never shows in the next.

#include <map>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "application/vo/object/ItemObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class ItemProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static ItemProxy& getInstance();
  ItemProxy(const ItemProxy&) = delete;
  ItemProxy& operator=(const ItemProxy&) = delete;

  // Builds a new index when the document holds at least one "prop" row (a later row of one id
  // replaces an earlier one); otherwise the old index stays.
  void setItemList(const XmlPtr& xml);
  bool hasIndex() const { return hasIndex_; }

  // A new record of the id's row; an id without a row gives a record with prop id 0 and no name.
  // Null only while no index was ever built.
  ItemPtr getItem(long long id) const;
  // The same for an id that arrives as text (reward entries, prop lists); text that is no number
  // reads as 0.
  ItemPtr getItem(std::string_view id) const;

 private:
  ItemProxy() = default;
  bool hasIndex_ = false;
  std::map<long long, nlohmann::json> index_;
};

}  // namespace dorvane
