#pragma once
// The equipment table "zbxml". Kept whole; every lookup hands out a new record, a copy of the
// row's record read once.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "application/vo/object/EquipObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class EquipProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  using EquipList = std::vector<EquipPtr>;

  static EquipProxy& getInstance();
  EquipProxy(const EquipProxy&) = delete;
  EquipProxy& operator=(const EquipProxy&) = delete;

  // Replaces the table held. (The name is the card table owner's; the loader calls both alike.)
  void setCardList(XmlPtr xml);
  bool hasTable() const;

  // The first row whose equipId text is the decimal text of the id; null without a row or table.
  EquipPtr getEquip(long long id) const;
  // Every row of the type (0 weapon, 1 armour, 2 accessory), by equipSort ascending (file order
  // among equals); empty without a match, nothing without a table.
  std::optional<EquipList> getEquipArr(int type) const;
  // The first row whose equipName is exactly the text; null otherwise.
  EquipPtr isEquipName(std::string_view name) const;

 private:
  EquipProxy() = default;
  // The record of each row, read once when first asked for: a lookup copies it. Keyed by the
  // row's equipId text; the first row of a text wins, as a search in document order finds it.
  struct Prototype {
    pugi::xml_node row;
    std::shared_ptr<const EquipObject> record;
  };
  const EquipObject* prototype(long long id) const;
  XmlPtr xml_;
  mutable bool indexed_ = false;
  mutable std::unordered_map<std::string, Prototype> prototypes_;
};

}  // namespace dorvane
