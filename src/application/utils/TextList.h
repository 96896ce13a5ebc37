#pragma once
// The list texts of the tables and replies ("706001,5;709002,10", "301002,301003"): split at a
// separator, every piece kept, empty ones included, so "a,b," gives three pieces and "" one.

#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

class TextList {
 public:
  TextList() = delete;

  static std::vector<std::string> split(std::string_view text, std::string_view separator);
  // Each piece read as a whole number (0 for a piece that is no number).
  static std::vector<int> splitInts(std::string_view text, std::string_view separator);
};

}  // namespace dorvane
