#pragma once
// One row of the screen table: which host builds which class for which screen name.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class ModuleObject : public BaseObject {
 public:
  explicit ModuleObject(const json& obj = json());

  std::string name;
  // The registry key: package path and class name joined by dots.
  std::string className;
  // "SceneManager", "PopupViewManager" or "InfoViewManager".
  std::string mediator;
  int level = 0;
  int type = 1;
  // The screen name whose request opens this row.
  std::string openEvent;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
