#pragma once
// Queries over pugixml trees as the game reads its tables: rows by element name, keys compared as
// text in document order (an attribute "05" is not the row 5), and typed attribute reads that fall
// back to a default instead of failing. Every function accepts a null node and then finds nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

// Direct child elements with the name, in order; an empty name takes every child element.
std::vector<pugi::xml_node> childElements(pugi::xml_node node, std::string_view name = {});
// The first direct child element with the name, or a null node.
pugi::xml_node childElement(pugi::xml_node node, std::string_view name);
// Every element below `node` (not `node` itself) with the name, in document order.
std::vector<pugi::xml_node> descendants(pugi::xml_node node, std::string_view name);
// Number of direct child elements with the name.
std::size_t countChildren(pugi::xml_node node, std::string_view name);

// The first element below `node`, in document order, named `element` whose attribute `attr` is
// exactly `text`; a null node when none is.
pugi::xml_node findByAttr(pugi::xml_node node, std::string_view element, std::string_view attr, std::string_view text);
// The same with a number as key, compared as its decimal text.
pugi::xml_node findByAttr(pugi::xml_node node, std::string_view element, std::string_view attr, std::int64_t key);

bool hasAttr(pugi::xml_node node, std::string_view name);
// The attribute's text as written (also when empty), or the default when it is absent.
std::string attrString(pugi::xml_node node, std::string_view name, std::string_view def = {});
// Numbers in attribute text, read like JSON text numbers: blanks allowed, the fraction dropped for
// the integer forms; absent or unreadable text gives the default.
int attrInt(pugi::xml_node node, std::string_view name, int def = 0);
std::int64_t attrInt64(pugi::xml_node node, std::string_view name, std::int64_t def = 0);
double attrDouble(pugi::xml_node node, std::string_view name, double def = 0.0);
// "true"/"false" in any case, or a number (non-zero is true).
bool attrBool(pugi::xml_node node, std::string_view name, bool def = false);

// The element's own text (its first text or CDATA child).
std::string elementText(pugi::xml_node node);
// The text of the first child element with the name, or the default when there is no such child.
std::string childText(pugi::xml_node node, std::string_view name, std::string_view def = {});

}  // namespace engine
