#pragma once

#include <string>
#include <vector>

namespace testserver {

// The fields of an item string or list: "a,b;c" split at one separator, empty fields kept, so
// that positions stay where the tables put them.
std::vector<std::string> split(const std::string& text, char sep);

}  // namespace testserver
