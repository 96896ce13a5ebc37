/*
 * Loads a plot dialogue row into a reusable record and turns its stored text into what the player
 * sees. Load the record with fill first; the name and the line are then resolved on demand from
 * the gender and player name passed in. The stored members stay unchanged, so one record can be
 * rendered again for another player.
 */
#include "application/vo/object/GutObject.h"

#include <cstdlib>
#include <vector>

#include "application/utils/TextList.h"
#include "application/vo/object/TableRow.h"

namespace dorvane {

GutObject::GutObject(const json& obj) { setObject(obj); }

void GutObject::fill(pugi::xml_node row) {
  *this = GutObject();
  setObject(TableRow::allAttributes(row));
}

std::string GutObject::variant(const std::string& field, int gender) {
  // Only the first comma separates: "a,b,c" gives "a" for gender 0 and "b,c" otherwise.
  const std::size_t comma = field.find(',');
  if (comma == std::string::npos) return field;
  return gender == 0 ? field.substr(0, comma) : field.substr(comma + 1);
}

std::string GutObject::speaker(const std::string& uName) const {
  return pensonName == kPlayerName ? uName : pensonName;
}

// With replace "he&&$#&&she", the line "{#0#} left" becomes "he left" for gender 0 and "she left"
// for others.
std::string GutObject::text(int gender, const std::string& uName) const {
  const std::vector<std::string> entries = replace.empty() ? std::vector<std::string>() : TextList::split(replace, "#;#");
  std::string out = content;
  std::size_t from = 0;
  while (true) {
    const std::size_t open = out.find("{#", from);
    if (open == std::string::npos) break;
    // The search starts after the opening "{#", so its own "#" cannot serve as the closing mark in
    // "{#}"; that would make the length below wrap around.
    const std::size_t close = out.find("#}", open + 2);
    if (close == std::string::npos) break;
    const std::string number = out.substr(open + 2, close - open - 2);
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    std::string entry;
    // The whole text between the marks must be a number, so "1a" matches no entry. The empty check
    // is needed because strtol leaves end on the terminator there too. A number too large for long
    // is clamped and fails the size test.
    if (!number.empty() && *end == '\0' && n >= 0 && static_cast<std::size_t>(n) < entries.size()) {
      entry = entries[static_cast<std::size_t>(n)];
      if (entry == kPlayerName) {
        entry = uName;
      } else if (const std::size_t pair = entry.find("&&$#&&"); pair != std::string::npos) {
        entry = gender == 0 ? entry.substr(0, pair) : entry.substr(pair + 6);
      }
    }
    out.replace(open, close + 2 - open, entry);
    // Past the inserted text: an entry (or a name) holding "{#" is shown as it stands.
    from = open + entry.size();
  }
  return out;
}

const FieldTableBase& GutObject::fieldTable() const {
  static const FieldTable<GutObject> table = [] {
    FieldTable<GutObject> t;
    t.integer("dialogueId", &GutObject::dialogueId)
        .integer("pensonId", &GutObject::pensonId)
        .integer("dialogueType", &GutObject::dialogueType)
        .text("content", &GutObject::content)
        .text("replace", &GutObject::replace)
        .integer("dialogueOrder", &GutObject::dialogueOrder)
        .integer("pointId", &GutObject::pointId)
        .text("pensonName", &GutObject::pensonName)
        .text("personImg", &GutObject::personImg)
        .text("coordX", &GutObject::coordX)
        .text("coordY", &GutObject::coordY)
        .text("mirrorMulti", &GutObject::mirrorMulti)
        .text("faceImageId", &GutObject::faceImageId)
        .text("faceX", &GutObject::faceX)
        .text("faceY", &GutObject::faceY);
    return t;
  }();
  return table;
}

}  // namespace dorvane
