#pragma once
// The card table "bsxml". The document is kept whole; each lookup hands out a new record (a copy
// of the row's record, read once), so a caller may change what it gets without touching the
// table or any other caller's copy.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "application/vo/object/CardObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class CardProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  using CardList = std::vector<CardPtr>;

  static CardProxy& getInstance();
  CardProxy(const CardProxy&) = delete;
  CardProxy& operator=(const CardProxy&) = delete;

  // Replaces the table held.
  void setCardList(XmlPtr xml);
  bool hasTable() const;

  // The first row whose cardId text is the decimal text of the id; null without a row or table.
  CardPtr getCard(long long id) const;
  // Every row of the camp, by cardSort ascending (file order among equals); empty without a match,
  // null without a table.
  std::optional<CardList> getCardArr(int camp) const;
  // Every row, by cardSort ascending; null without a table.
  std::optional<CardList> getCardList() const;
  // The first row whose cardName is exactly the text; null otherwise.
  CardPtr isCardName(std::string_view name) const;

 private:
  CardProxy() = default;
  CardList rows(int camp, bool anyCamp) const;
  // The record of each row, read once when first asked for: a lookup copies it. Keyed by the
  // row's cardId text; the first row of a text wins, as a search in document order finds it.
  struct Prototype {
    pugi::xml_node row;
    std::shared_ptr<const CardObject> record;
  };
  const CardObject* prototype(long long id) const;
  XmlPtr xml_;
  mutable bool indexed_ = false;
  mutable std::unordered_map<std::string, Prototype> prototypes_;
};

}  // namespace dorvane
