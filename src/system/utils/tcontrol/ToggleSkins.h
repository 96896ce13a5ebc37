#pragma once
// The skins and size that check boxes and radio buttons take from their element.

#include <pugixml.hpp>

#include "engine/ui/ToggleButton.h"

namespace dorvane {

class ToggleSkins {
 public:
  ToggleSkins() = delete;
  // Without an "img_name" the toolkit's own skins and size stay.
  static void apply(engine::ToggleButton& toggle, pugi::xml_node xml);
};

}  // namespace dorvane
