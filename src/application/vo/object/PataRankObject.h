#pragma once
// One row of the tower ranking.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class PataRankObject : public BaseObject {
 public:
  explicit PataRankObject(const json& obj = json());

  int uId = 0;
  std::string uName;
  int icon = 0;
  int level = 0;
  int rank = 0;
  int tollgateLevel = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
