#pragma once
// What every control built from a layout element implements: it reads the attributes it uses
// from the element and builds its content. Controls keep the element's position and move there
// when they are first added to the stage (quads at once, groups by their centre).

#include <pugixml.hpp>

namespace dorvane {

class IControl {
 public:
  virtual ~IControl() = default;
  // The element is only read during the call; a control never keeps it.
  virtual void setControlInfo(pugi::xml_node xml) = 0;
};

}  // namespace dorvane
