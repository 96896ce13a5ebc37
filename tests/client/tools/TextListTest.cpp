// The list texts of the tables and replies, split at their separators.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/utils/TextList.h"

namespace dorvane {
namespace {

// Splitting n separators gives n + 1 pieces, so "a,,b," with three commas gives four, two of them
// empty, and an empty text still gives one piece.
TEST(TextList, EveryPieceIsKeptAndAnEmptySeparatorKeepsTheTextWhole) {
  using Pieces = std::vector<std::string>;
  struct Case {
    const char* text;
    const char* separator;
    Pieces pieces;
  };
  const Case cases[] = {
      {"3,5", ",", {"3", "5"}},    {"a,,b,", ",", {"a", "", "b", ""}}, {"", ",", {""}},
      {"810101", ";", {"810101"}}, {"x||y", "||", {"x", "y"}},         {"镖;局", ";", {"镖", "局"}},
      {"a,b", "", {"a,b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextList::split(c.text, c.separator), c.pieces) << c.text << " / " << c.separator;
  // An unreadable number becomes 0 and keeps its place, so the 5 stays at index 2.
  EXPECT_EQ(TextList::splitInts("706001,x,5", ","), (std::vector<int>{706001, 0, 5}));
}

}  // namespace
}  // namespace dorvane
