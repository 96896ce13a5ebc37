/*
 * Turns a wanted instance into JSON and back. The constructor gives its argument to setObject,
 * with fieldTable naming the key and value kind of each member, and toJson writes the same thirty
 * keys out again. A record can therefore be handed on in plain form and rebuilt by the
 * constructor.
 */
#include "application/vo/object/WantedObject.h"

namespace dorvane {

// Called in the body, after the member defaults are set, so loaded values are not overwritten by
// them; a virtual call made from the base constructor could not reach this class's fieldTable.
WantedObject::WantedObject(const json& obj) { setObject(obj); }

const FieldTableBase& WantedObject::fieldTable() const {
  static const FieldTable<WantedObject> table = [] {
    using W = WantedObject;
    FieldTable<W> t;
    // These keys must stay equal to the ones in toJson: a field added to only one of the two lists
    // is lost when a record is passed on and rebuilt.
    t.integer("instanceId", &W::instanceId)
        .integer("stepNum", &W::stepNum)
        .integer("costVit", &W::costVit)
        .text("boss", &W::boss)
        .text("bossWords", &W::bossWords)
        .real("resetCost", &W::resetCost)
        .text("monster", &W::monster)
        .text("monsterWords", &W::monsterWords)
        .text("getMoney", &W::getMoney)
        .text("getVit", &W::getVit)
        .text("getCard", &W::getCard)
        .text("cardWords", &W::cardWords)
        .text("fallingCard", &W::fallingCard)
        .integer("fallingMax", &W::fallingMax)
        .text("rankRate", &W::rankRate)
        .text("rankFallingAdd", &W::rankFallingAdd)
        .text("eventRate", &W::eventRate)
        .integer("state", &W::state)
        .real("ctime", &W::ctime)
        .real("utime", &W::utime)
        .integer("wantedRank", &W::wantedRank)
        .integer("stepEvents", &W::stepEvents)
        .integer("currStep", &W::currStep)
        .integer("pointId", &W::pointId)
        .integer("bossId", &W::bossId)
        .text("bossGroup", &W::bossGroup)
        .integer("wantedState", &W::wantedState)
        .integer("resetNum", &W::resetNum)
        .real("resetTime", &W::resetTime)
        .text("award", &W::award);
    return t;
  }();
  return table;
}

BaseObject::json WantedObject::toJson() const {
  // The JSON library makes an object of this list only because each entry is a pair that starts
  // with a string; one entry of another shape would turn the whole result into an array.
  return {{"instanceId", instanceId},   {"stepNum", stepNum},       {"costVit", costVit},
          {"boss", boss},               {"bossWords", bossWords},   {"resetCost", resetCost},
          {"monster", monster},         {"monsterWords", monsterWords}, {"getMoney", getMoney},
          {"getVit", getVit},           {"getCard", getCard},       {"cardWords", cardWords},
          {"fallingCard", fallingCard}, {"fallingMax", fallingMax}, {"rankRate", rankRate},
          {"rankFallingAdd", rankFallingAdd}, {"eventRate", eventRate}, {"state", state},
          {"ctime", ctime},             {"utime", utime},           {"wantedRank", wantedRank},
          {"stepEvents", stepEvents},   {"currStep", currStep},     {"pointId", pointId},
          {"bossId", bossId},           {"bossGroup", bossGroup},   {"wantedState", wantedState},
          {"resetNum", resetNum},       {"resetTime", resetTime},   {"award", award}};
}

}  // namespace dorvane
