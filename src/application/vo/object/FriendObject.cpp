/*
 * Builds a player record for the friend lists from JSON. The constructor passes the JSON to
 * setObject, and fieldTable supplies the pairing of keys with members. Two keys need code of their
 * own: the name, which may be null, and the login time, which fills two members.
 */
#include "application/vo/object/FriendObject.h"

#include "engine/data/Json.h"

namespace dorvane {

FriendObject::FriendObject(const json& obj) { setObject(obj); }

const FieldTableBase& FriendObject::fieldTable() const {
  static const FieldTable<FriendObject> table = [] {
    FieldTable<FriendObject> t;
    // A null uname is stored as "undefined", the same text as the member's default. The loginTime
    // key sets both time and loginTime, so the sort key follows it; a key named "time" is not
    // mapped.
    t.integer("uid", &FriendObject::uid)
        .custom("uname", [](FriendObject& r, const json& v) { r.uname = v.is_null() ? "undefined" : engine::asString(v); })
        .integer("head", &FriendObject::head)
        .integer("level", &FriendObject::level)
        .integer("rate", &FriendObject::rate)
        .integer("rank", &FriendObject::rank)
        .integer("giveNum", &FriendObject::giveNum)
        .integer("getNum", &FriendObject::getNum)
        .real("coinNum", &FriendObject::coinNum)
        .integer("vollunId", &FriendObject::vollunId)
        .text("inviteCode", &FriendObject::inviteCode)
        .integer("state", &FriendObject::state)
        .integer("addCtate", &FriendObject::addCtate)
        .integer("friendNum", &FriendObject::friendNum)
        .custom("loginTime",
                [](FriendObject& r, const json& v) { r.time = r.loginTime = engine::asDouble(v, 0); })
        .real("powerTime", &FriendObject::powerTime)
        .integer("getState", &FriendObject::getState)
        .integer("giveState", &FriendObject::giveState);
    return t;
  }();
  return table;
}

}  // namespace dorvane
