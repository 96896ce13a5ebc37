/*
 * Looks up card rows in a held XML table and hands each caller a record of its own. Id lookups use
 * an index built by the first one and copy a record parsed once; the listings and the name search
 * parse their rows anew at each call. The public lookups test for a table before they touch the
 * document.
 */
#include "application/model/CardProxy.h"

#include <algorithm>

#include "engine/data/Xml.h"

namespace dorvane {

CardProxy& CardProxy::getInstance() {
  static CardProxy instance;
  return instance;
}

void CardProxy::setCardList(XmlPtr xml) {
  xml_ = std::move(xml);
  indexed_ = false;
  // The index holds nodes that point into the old document, so it must go when the document does.
  prototypes_.clear();
}

// Reads xml_ unchecked, so callers test hasTable first. The pointer returned lasts until the next
// setCardList.
const CardObject* CardProxy::prototype(long long id) const {
  if (!indexed_) {
    indexed_ = true;
    for (pugi::xml_node row : engine::descendants(xml_->document(), "card"))
      if (engine::hasAttr(row, "cardId")) prototypes_.emplace(engine::attrString(row, "cardId"), Prototype{row, nullptr});
  }
  // Keys are compared as text: id 7 finds "7" but not "07".
  auto it = prototypes_.find(std::to_string(id));
  if (it == prototypes_.end()) return nullptr;
  if (!it->second.record) it->second.record = CardObject::fromRow(it->second.row);
  return it->second.record.get();
}

bool CardProxy::hasTable() const { return xml_ && xml_->ok(); }

CardPtr CardProxy::getCard(long long id) const {
  if (!hasTable()) return nullptr;
  const CardObject* proto = prototype(id);
  return proto ? std::make_shared<CardObject>(*proto) : nullptr;
}

CardProxy::CardList CardProxy::rows(int camp, bool anyCamp) const {
  CardList list;
  for (pugi::xml_node row : engine::descendants(xml_->document(), "card")) {
    CardPtr card = CardObject::fromRow(row);
    if (anyCamp || card->cardCamp == camp) list.push_back(std::move(card));
  }
  std::stable_sort(list.begin(), list.end(), [](const CardPtr& a, const CardPtr& b) { return a->cardSort < b->cardSort; });
  return list;
}

std::optional<CardProxy::CardList> CardProxy::getCardArr(int camp) const {
  if (!hasTable()) return std::nullopt;
  return rows(camp, false);
}

std::optional<CardProxy::CardList> CardProxy::getCardList() const {
  if (!hasTable()) return std::nullopt;
  return rows(0, true);
}

CardPtr CardProxy::isCardName(std::string_view name) const {
  if (!hasTable()) return nullptr;
  pugi::xml_node row = engine::findByAttr(xml_->document(), "card", "cardName", name);
  return row ? CardObject::fromRow(row) : nullptr;
}

}  // namespace dorvane
