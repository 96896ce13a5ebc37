/*
 * Fills an escort cart from a plain object, with table values and running-cart values going
 * through the same field table. Since setObject touches only the keys it is given, a second object
 * can be laid over the record and leaves the other fields alone.
 */
#include "application/vo/object/BiaocheObject.h"

namespace dorvane {

BiaocheObject::BiaocheObject(const json& obj) { setObject(obj); }

const FieldTableBase& BiaocheObject::fieldTable() const {
  static const FieldTable<BiaocheObject> table = [] {
    using B = BiaocheObject;
    FieldTable<B> t;
    // expressId and expressTId are separate fields whose keys differ by one letter, so a mix-up
    // stores the number in the wrong one without any error.
    t.integer("expressId", &B::expressId)
        .text("name", &B::name)
        .integer("robNum", &B::robNum)
        .integer("time", &B::time)
        .integer("expressTId", &B::expressTId)
        .text("expressName", &B::expressName)
        .integer("expressPrestige", &B::expressPrestige)
        .text("expressDesc", &B::expressDesc)
        .text("descSub", &B::descSub)
        .integer("expressType", &B::expressType)
        .integer("goodsType", &B::goodsType)
        .text("cost", &B::cost)
        .text("starDate", &B::starDate)
        .text("endDate", &B::endDate)
        .integer("expressDate", &B::expressDate)
        .integer("awardMoney", &B::awardMoney)
        .integer("awardExp", &B::awardExp)
        .integer("awardPrestige", &B::awardPrestige)
        .integer("awardChip", &B::awardChip)
        .text("awardOther", &B::awardOther)
        .integer("awardRobNum", &B::awardRobNum)
        .integer("awardCardNum", &B::awardCardNum)
        .text("awardCard", &B::awardCard)
        .text("awardRound", &B::awardRound)
        .text("robAward", &B::robAward)
        .real("robAwardLevel", &B::robAwardLevel)
        .integer("robPrestige", &B::robPrestige)
        .real("robCardRate", &B::robCardRate)
        .real("robCardRateCoef", &B::robCardRateCoef)
        .text("robCard", &B::robCard);
    return t;
  }();
  return table;
}

}  // namespace dorvane
