#pragma once
// One row of the settings menu ("set" of config/setting.xml).

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class SettingObject : public BaseObject {
 public:
  explicit SettingObject(const json& obj = json());

  // The row's id; it also selects what the row does.
  int sid = 0;
  // Layout name of the row's button.
  std::string btn;
  // For a type-1 row, the screen the button opens.
  std::string name;
  // The row's picture in the "setListUi" atlas.
  std::string icon;
  // 1: the button opens the screen `name`; 0: the button acts in place.
  int type = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
