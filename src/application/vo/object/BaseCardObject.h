#pragma once
// The owned-copy part shared by cards and equipment: the server's id of the copy, its level,
// experience and strengthening counts, and the health and attack the client works out for it.
// The server sends an owned copy under its own key names ("userCardId", "cardLevel",
// "cardCurrExp", "cardMaxExp", for equipment too); the copy rule maps them onto the fields, and
// every other key that names a field keeps its name.

#include <limits>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class BaseCardObject : public BaseObject {
 public:
  explicit BaseCardObject(const json& obj = json());

  // Not a number until the copy is owned.
  double id = std::numeric_limits<double>::quiet_NaN();
  int uId = 0;
  int level = 1;
  int currExp = 0;
  // The experience total the server keeps for the copy.
  int maxExp = 0;
  // Above 0: the copy has been strengthened.
  int upgradeCount = 0;
  // Break-throughs done; each raises the level cap by 5.
  int upgradeCaps = 0;
  double utime = std::numeric_limits<double>::quiet_NaN();
  double ctime = std::numeric_limits<double>::quiet_NaN();
  // Worked out by the client from the table values and the level.
  int hp = 0;
  int atk = 0;

  // Whether the record is an owned copy (its id is set).
  bool isOwned() const { return id == id; }

 protected:
  struct NoCopy {};
  // For the derived records, which apply the copy rule once their own fields exist.
  explicit BaseCardObject(NoCopy) {}
  const FieldTableBase& fieldTable() const override;

  // The owned-copy fields, renaming included, for a derived record's table.
  template <typename T>
  static void addOwnedFields(FieldTable<T>& t);
};

template <typename T>
void BaseCardObject::addOwnedFields(FieldTable<T>& t) {
  auto id = [](T& r, const json& v) { r.id = FieldTableBase::toReal(v); };
  auto level = [](T& r, const json& v) { r.level = FieldTableBase::toInt32(v); };
  auto currExp = [](T& r, const json& v) { r.currExp = FieldTableBase::toInt32(v); };
  auto maxExp = [](T& r, const json& v) { r.maxExp = FieldTableBase::toInt32(v); };
  t.custom("id", id).custom("userCardId", id)
      .custom("level", level).custom("cardLevel", level)
      .custom("currExp", currExp).custom("cardCurrExp", currExp)
      .custom("maxExp", maxExp).custom("cardMaxExp", maxExp)
      .custom("uId", [](T& r, const json& v) { r.uId = FieldTableBase::toInt32(v); })
      .custom("upgradeCount", [](T& r, const json& v) { r.upgradeCount = FieldTableBase::toInt32(v); })
      .custom("upgradeCaps", [](T& r, const json& v) { r.upgradeCaps = FieldTableBase::toInt32(v); })
      .custom("utime", [](T& r, const json& v) { r.utime = FieldTableBase::toReal(v); })
      .custom("ctime", [](T& r, const json& v) { r.ctime = FieldTableBase::toReal(v); })
      .custom("hp", [](T& r, const json& v) { r.hp = FieldTableBase::toInt32(v); })
      .custom("atk", [](T& r, const json& v) { r.atk = FieldTableBase::toInt32(v); });
}

}  // namespace dorvane
