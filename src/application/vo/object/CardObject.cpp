/*
 * Makes card records by two routes: the constructor lays a JSON object over the defaults, while
 * fromRow starts from a default record and fills in the listed row attributes. A record fresh from
 * a row is not yet owned; laying the server's fields over it with setObject makes it so.
 */
#include "application/vo/object/CardObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

// The base skips its own copy, because during its construction the virtual fieldTable() does not
// reach this class yet and the member defaults here would overwrite whatever was stored.
CardObject::CardObject(const json& obj) : BaseCardObject(NoCopy{}) { setObject(obj); }

std::shared_ptr<CardObject> CardObject::fromRow(pugi::xml_node row) {
  auto card = std::make_shared<CardObject>();
  TableRow::fill(*card, row,
                 {"cardId", "cardType", "cardSort", "cardCost", "cardName", "cardIconidB", "cardIconidS",
                  "cardShadow", "cardSex", "cardCamp", "cardRank", "cardDescription", "cardBaseProperty",
                  "cardSkills", "hpBase", "hpUpgrade", "atkBase", "atkUpgrade", "levelBaseMax", "levelUpgradeMax",
                  "expMultiple"});
  // Has to follow the fill, so that the texts already hold the row's values.
  card->cardDescription.share();
  card->cardBaseProperty.share();
  card->cardSkills.share();
  return card;
}

const FieldTableBase& CardObject::fieldTable() const {
  static const FieldTable<CardObject> table = [] {
    FieldTable<CardObject> t;
    // Without these entries the server's own keys would be dropped: {"userCardId": 7, "cardLevel":
    // 12} gives id 7 and level 12, while cardId keeps its value.
    addOwnedFields(t);
    t.real("cardId", &CardObject::cardId)
        .integer("cardType", &CardObject::cardType)
        .integer("cardSort", &CardObject::cardSort)
        .integer("cardCost", &CardObject::cardCost)
        .text("cardName", &CardObject::cardName)
        .integer("cardIconidB", &CardObject::cardIconidB)
        .integer("cardIconidS", &CardObject::cardIconidS)
        .integer("cardShadow", &CardObject::cardShadow)
        .integer("cardSex", &CardObject::cardSex)
        .integer("cardCamp", &CardObject::cardCamp)
        .integer("cardRank", &CardObject::cardRank)
        .text("cardDescription", &CardObject::cardDescription)
        .text("cardBaseProperty", &CardObject::cardBaseProperty)
        .text("cardSkills", &CardObject::cardSkills)
        .integer("hpBase", &CardObject::hpBase)
        .integer("hpUpgrade", &CardObject::hpUpgrade)
        .integer("atkBase", &CardObject::atkBase)
        .integer("atkUpgrade", &CardObject::atkUpgrade)
        .integer("levelBaseMax", &CardObject::levelBaseMax)
        .integer("levelUpgradeMax", &CardObject::levelUpgradeMax)
        .integer("expMultiple", &CardObject::expMultiple)
        .integer("teamIndex", &CardObject::teamIndex)
        .integer("fCardIndex", &CardObject::fCardIndex)
        .text("skill", &CardObject::skill);
    return t;
  }();
  return table;
}

}  // namespace dorvane
