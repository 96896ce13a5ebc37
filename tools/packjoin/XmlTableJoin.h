#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packjoin {

// Joins XML fragments, each a whole document with the same root, into one document:
//
//   - the first fragment gives the declaration, the root element and its attributes;
//   - a later fragment's root must have the same name, and each attribute it repeats the same
//     value (`<ui version="1.0">` twice is fine, `version="1.1"` beside "1.0" is an error);
//   - the head elements `version` (a table's version) and `scheme` (the layout's screen scheme)
//     are kept once: a later fragment may repeat one with the same content, or leave it out;
//   - every other element and comment under a later root is appended, in fragment order.
//
// The join is checked whole before anything is returned: a fragment that is missing, is not
// well-formed XML, has no root or breaks a rule above is an error naming its file.
class XmlTableJoin {
public:
    static bool join(const std::vector<std::filesystem::path>& fragments, std::string& out,
                     std::string& error);
};

}  // namespace packjoin
