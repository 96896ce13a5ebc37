#pragma once
// One day of the cumulative sign-in calendar: a row of the sign-in table with the state the
// server gives it (1 claimable, 2 claimed, anything else listed but not claimable).

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class SigninObject : public BaseObject {
 public:
  explicit SigninObject(const json& obj = json());
  static std::shared_ptr<SigninObject> fromRow(pugi::xml_node row);

  int awardId = 0;
  int awardIcon = 0;
  int loginDay = 0;
  std::string award;
  int state = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using SigninPtr = std::shared_ptr<SigninObject>;

}  // namespace dorvane
