#pragma once
// A prop: one row of the prop table (the currencies 990001 to 990004 among them) plus the count
// the player owns.

#include <memory>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class ItemObject : public BaseObject {
 public:
  explicit ItemObject(const json& obj = json());

  int propId = 0;
  std::string propName;
  int type = 0;
  int propIcon = 0;
  std::string description;
  int state = 0;
  // The count owned; set from the reply's prop list, not from the table.
  int num = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using ItemPtr = std::shared_ptr<ItemObject>;

}  // namespace dorvane
