/*
 * Loads a help page from JSON and cuts its single text into titled sections. The text is stored as
 * it came, and sections parses it anew on every call, so callers get their own copy.
 */
#include "application/vo/object/HelpObject.h"

#include <string_view>

#include "application/utils/TextList.h"

namespace dorvane {

HelpObject::HelpObject(const json& obj) { setObject(obj); }

std::vector<HelpObject::Section> HelpObject::sections() const {
  std::vector<Section> out;
  if (context.empty()) return out;
  // For example, "A#,#p1$#$p2#;#B" gives section A with paragraphs p1 and p2, then section B with
  // none.
  for (const auto& part : TextList::split(context, "#;#")) {
    Section section;
    const std::size_t at = part.find("#,#");
    if (at == std::string::npos) {
      section.title = part;
    } else {
      // The first "#,#" ends the title; a later one stays in the body.
      section.title = part.substr(0, at);
      section.paragraphs = TextList::split(std::string_view(part).substr(at + 3), "$#$");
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
