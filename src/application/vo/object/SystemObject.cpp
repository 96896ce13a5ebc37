/*
 * Maps one JSON row of server rules to the record's fields. The table is a function-local static:
 * the lambda runs once, on the first call, and every record then shares the result. It describes
 * where values go and holds no values itself, so sharing it does not mix the rules of two records.
 */
#include "application/vo/object/SystemObject.h"

namespace dorvane {

SystemObject::SystemObject(const json& obj) { setObject(obj); }

const FieldTableBase& SystemObject::fieldTable() const {
  static const FieldTable<SystemObject> table = [] {
    FieldTable<SystemObject> t;
    // Each key is spelled exactly like its member, and the entry kind follows the member's type:
    // integer for int, real for double, text for string. A field added to the header needs an
    // entry here too, or the JSON value for it has nowhere to go. The text entries are stored as
    // they arrive; splitting or parsing them is left to their users.
    t.integer("configId", &SystemObject::configId)
        .integer("expRate", &SystemObject::expRate)
        .integer("userLevelMax", &SystemObject::userLevelMax)
        .integer("cardsMax", &SystemObject::cardsMax)
        .integer("teamMax", &SystemObject::teamMax)
        .integer("expendVitBase", &SystemObject::expendVitBase)
        .integer("expendVitPoint", &SystemObject::expendVitPoint)
        .integer("vitTime", &SystemObject::vitTime)
        .integer("vitAdd", &SystemObject::vitAdd)
        .integer("vitBuy", &SystemObject::vitBuy)
        .integer("vitBuyAdd", &SystemObject::vitBuyAdd)
        .text("rankExp", &SystemObject::rankExp)
        .integer("coinExpRate", &SystemObject::coinExpRate)
        .real("upgradeExpRate", &SystemObject::upgradeExpRate)
        .real("sellCoinRate", &SystemObject::sellCoinRate)
        .real("fightMoneyRate", &SystemObject::fightMoneyRate)
        .integer("fightMoneyBase", &SystemObject::fightMoneyBase)
        .integer("rankMatchNumMoneyRate", &SystemObject::rankMatchNumMoneyRate)
        .text("cardHeapNum", &SystemObject::cardHeapNum)
        .text("cardFightNum", &SystemObject::cardFightNum)
        .text("tutorialLevelCard", &SystemObject::tutorialLevelCard)
        .text("noticeUrl", &SystemObject::noticeUrl)
        .integer("autoFightState", &SystemObject::autoFightState)
        .integer("autoFightRank", &SystemObject::autoFightRank)
        .integer("rankClearCDCost", &SystemObject::rankClearCDCost)
        .real("storeGoodsStartDateLong", &SystemObject::storeGoodsStartDateLong)
        .real("storeGoodsEndDateLong", &SystemObject::storeGoodsEndDateLong)
        .text("fundConfig", &SystemObject::fundConfig)
        .real("storeEquStartDateLong", &SystemObject::storeEquStartDateLong)
        .real("storeEquEndDateLong", &SystemObject::storeEquEndDateLong);
    return t;
  }();
  return table;
}

}  // namespace dorvane
