/*
 * Turns the text attributes of layout elements into typed values for the controls. The helpers
 * keep no state; numbers fall back to 0, while colours and alignments come back as an empty
 * optional, so the caller picks its own default.
 */
#include "system/utils/tcontrol/data/LayoutAttr.h"

#include "engine/data/Xml.h"

namespace dorvane {

std::string LayoutAttr::text(pugi::xml_node xml, const char* name) { return engine::attrString(xml, name); }

bool LayoutAttr::given(pugi::xml_node xml, const char* name) {
  const pugi::xml_attribute a = xml.attribute(name);
  return a && *a.value() != '\0';
}

float LayoutAttr::number(pugi::xml_node xml, const char* name) {
  return static_cast<float>(engine::attrDouble(xml, name, 0.0));
}

int LayoutAttr::whole(pugi::xml_node xml, const char* name) { return engine::attrInt(xml, name, 0); }

std::optional<std::uint32_t> LayoutAttr::colour(pugi::xml_node xml, const char* name) {
  const std::string v = text(xml, name);
  // Fixes the length at "#" plus six digits, so short forms such as "#fff" are refused and the
  // value stays within 24 bits.
  if (v.size() != 7 || v[0] != '#') return std::nullopt;
  std::uint32_t c = 0;
  for (std::size_t i = 1; i < v.size(); ++i) {
    const char ch = v[i];
    std::uint32_t d;
    if (ch >= '0' && ch <= '9') d = static_cast<std::uint32_t>(ch - '0');
    else if (ch >= 'a' && ch <= 'f') d = static_cast<std::uint32_t>(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F') d = static_cast<std::uint32_t>(ch - 'A' + 10);
    else return std::nullopt;
    // Shifts the earlier digits up one hex place and adds the new one: "#0001ff" runs 1, then 1 *
    // 16 + 15 = 31, then 31 * 16 + 15 = 511.
    c = c * 16 + d;
  }
  return c;
}

std::string LayoutAttr::atlasOf(pugi::xml_node xml) { return atlasName(text(xml, "file_name")); }

std::string LayoutAttr::atlasName(const std::string& fileName) {
  // Cuts at the first ".fla" wherever it stands, so "a.fla.bak" gives "a"; a name without it is
  // returned whole.
  const auto dot = fileName.find(".fla");
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::optional<engine::HAlign> LayoutAttr::align(const std::string& value) {
  if (value == "left") return engine::HAlign::Left;
  if (value == "center") return engine::HAlign::Center;
  if (value == "right") return engine::HAlign::Right;
  return std::nullopt;
}

bool LayoutAttr::hasChildElements(pugi::xml_node xml) {
  // Text and comments are child nodes in pugixml too, so the node type is checked.
  for (pugi::xml_node c = xml.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return true;
  return false;
}

}  // namespace dorvane
