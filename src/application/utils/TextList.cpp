/*
 * Cuts list text in one forward scan; the integer form runs over the same pieces, so both give the
 * same number of entries.
 */
#include "application/utils/TextList.h"

#include "application/vo/object/FieldTable.h"

namespace dorvane {

std::vector<std::string> TextList::split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator is found at every position without moving start forward, so the loop below
  // would not end.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::vector<int> TextList::splitInts(std::string_view text, std::string_view separator) {
  std::vector<int> ids;
  for (const std::string& piece : split(text, separator)) ids.push_back(FieldTableBase::toInt32(nlohmann::json(piece)));
  return ids;
}

}  // namespace dorvane
