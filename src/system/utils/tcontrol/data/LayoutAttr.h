#pragma once
// Reading the attributes of a layout element. Every value is text: numbers may carry a fraction,
// whole-number attributes are cut to their integer part, colours are "#rrggbb", flags "true" or
// "false". An absent attribute reads as 0 or no text.

#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/display/TextField.h"

namespace dorvane {

class LayoutAttr {
 public:
  LayoutAttr() = delete;

  static std::string text(pugi::xml_node xml, const char* name);
  // Present and not empty.
  static bool given(pugi::xml_node xml, const char* name);
  static float number(pugi::xml_node xml, const char* name);
  static int whole(pugi::xml_node xml, const char* name);
  // Nothing when absent or not of the form "#rrggbb".
  static std::optional<std::uint32_t> colour(pugi::xml_node xml, const char* name);
  // The atlas of "file_name": the text before ".fla" ("promptUi.fla" -> "promptUi").
  static std::string atlasOf(pugi::xml_node xml);
  static std::string atlasName(const std::string& fileName);
  // "left", "center", "right"; anything else is nothing.
  static std::optional<engine::HAlign> align(const std::string& value);
  // Whether the element has element children.
  static bool hasChildElements(pugi::xml_node xml);
};

}  // namespace dorvane
