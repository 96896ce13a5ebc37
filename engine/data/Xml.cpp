/*
 * Answers lookups over pugixml trees by iterating over nodes and attributes directly. Child
 * queries scan one level, while descendants and both findByAttr forms rest on walkBelow, which
 * goes through the subtree until its callback returns false. The typed attribute readers go
 * through attrText and then the text conversions, so an absent attribute and an unreadable one
 * both end in the caller's default. Returned nodes are handles into the caller's document, which
 * must outlive them.
 */
#include "engine/data/Xml.h"

#include <limits>
#include <optional>

#include "engine/data/TextConvert.h"

namespace engine {

namespace {

// The type test matters for the empty name: text and comment nodes would otherwise pass as
// elements.
bool isElementNamed(pugi::xml_node n, std::string_view name) {
  return n.type() == pugi::node_element && (name.empty() || std::string_view(n.name()) == name);
}

// Walks the subtree below `top` in document order without recursion, so deep documents cannot
// exhaust the stack. `visit` returns false to stop.
template <typename Visit>
void walkBelow(pugi::xml_node top, Visit visit) {
  pugi::xml_node cur = top.first_child();
  while (cur) {
    // Visiting a node before going down to its children is what gives document order.
    if (!visit(cur)) return;
    if (cur.first_child()) {
      cur = cur.first_child();
      continue;
    }
    while (cur && cur != top && !cur.next_sibling()) cur = cur.parent();
    // Climbing back to `top` means the subtree is finished; one step further would wander into the
    // siblings of `top`.
    if (!cur || cur == top) return;
    cur = cur.next_sibling();
  }
}

// pugixml looks attributes up by C string; names here are views, so compare them directly.
pugi::xml_attribute findAttr(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute a : node.attributes()) {
    if (std::string_view(a.name()) == name) return a;
  }
  return {};
}

// Keeps an absent attribute (nullopt) apart from an empty one (an empty view). The view points
// into the tree, so it must not outlive the document.
std::optional<std::string_view> attrText(pugi::xml_node node, std::string_view name) {
  pugi::xml_attribute a = findAttr(node, name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

}  // namespace

std::vector<pugi::xml_node> childElements(pugi::xml_node node, std::string_view name) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : node.children()) {
    if (isElementNamed(c, name)) out.push_back(c);
  }
  return out;
}

pugi::xml_node childElement(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node c : node.children()) {
    if (isElementNamed(c, name)) return c;
  }
  return {};
}

std::size_t countChildren(pugi::xml_node node, std::string_view name) {
  std::size_t n = 0;
  for (pugi::xml_node c : node.children()) {
    if (isElementNamed(c, name)) ++n;
  }
  return n;
}

std::vector<pugi::xml_node> descendants(pugi::xml_node node, std::string_view name) {
  std::vector<pugi::xml_node> out;
  walkBelow(node, [&](pugi::xml_node n) {
    if (isElementNamed(n, name)) out.push_back(n);
    return true;
  });
  return out;
}

pugi::xml_node findByAttr(pugi::xml_node node, std::string_view element, std::string_view attr, std::string_view text) {
  pugi::xml_node found;
  walkBelow(node, [&](pugi::xml_node n) {
    if (!isElementNamed(n, element)) return true;
    auto value = attrText(n, attr);
    if (value && *value == text) {
      found = n;
      return false;
    }
    return true;
  });
  return found;
}

pugi::xml_node findByAttr(pugi::xml_node node, std::string_view element, std::string_view attr, std::int64_t key) {
  // The temporary string lives until the full expression ends, so the view stays valid for the
  // whole search.
  return findByAttr(node, element, attr, std::string_view(std::to_string(key)));
}

bool hasAttr(pugi::xml_node node, std::string_view name) { return static_cast<bool>(findAttr(node, name)); }

std::string attrString(pugi::xml_node node, std::string_view name, std::string_view def) {
  auto t = attrText(node, name);
  return std::string(t ? *t : def);
}

std::int64_t attrInt64(pugi::xml_node node, std::string_view name, std::int64_t def) {
  auto t = attrText(node, name);
  if (!t) return def;
  return textToInt64(*t).value_or(def);
}

int attrInt(pugi::xml_node node, std::string_view name, int def) {
  auto t = attrText(node, name);
  if (!t) return def;
  auto v = textToInt64(*t);
  // A value such as 3000000000 fits int64 but not a 32-bit int; it gives the default instead of a
  // wrapped number.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(*v);
}

double attrDouble(pugi::xml_node node, std::string_view name, double def) {
  auto t = attrText(node, name);
  if (!t) return def;
  return textToDouble(*t).value_or(def);
}

bool attrBool(pugi::xml_node node, std::string_view name, bool def) {
  auto t = attrText(node, name);
  if (!t) return def;
  return textToBool(*t).value_or(def);
}

std::string elementText(pugi::xml_node node) { return node.text().get(); }

std::string childText(pugi::xml_node node, std::string_view name, std::string_view def) {
  pugi::xml_node c = childElement(node, name);
  // A child that exists but is empty gives "", not the default.
  if (!c) return std::string(def);
  return elementText(c);
}

}  // namespace engine
