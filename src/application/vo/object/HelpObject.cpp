#include "application/vo/object/HelpObject.h"

#include <string_view>

namespace dorvane {

namespace {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

}  // namespace

HelpObject::HelpObject(const json& obj) { setObject(obj); }

std::vector<HelpObject::Section> HelpObject::sections() const {
  std::vector<Section> out;
  if (context.empty()) return out;
  for (const auto& part : split(context, "#;#")) {
    Section section;
    const std::size_t at = part.find("#,#");
    if (at == std::string::npos) {
      section.title = part;
    } else {
      section.title = part.substr(0, at);
      section.paragraphs = split(std::string_view(part).substr(at + 3), "$#$");
    }
    out.push_back(std::move(section));
  }
  return out;
}

const FieldTableBase& HelpObject::fieldTable() const {
  static const FieldTable<HelpObject> table = [] {
    FieldTable<HelpObject> t;
    t.integer("id", &HelpObject::id)
        .text("uiName", &HelpObject::uiName)
        .text("helpName", &HelpObject::helpName)
        .text("context", &HelpObject::context);
    return t;
  }();
  return table;
}

}  // namespace dorvane
