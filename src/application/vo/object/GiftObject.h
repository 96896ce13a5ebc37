#pragma once
// One reward pack of the gift box, as a gift list reply row gives it. `time` is in seconds since
// 1970.

#include <memory>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class GiftObject : public BaseObject {
 public:
  explicit GiftObject(const json& obj = json());

  int giftId = 0;
  std::string title;
  int giftIcon = 0;
  std::string allot;
  double time = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using GiftPtr = std::shared_ptr<GiftObject>;

}  // namespace dorvane
