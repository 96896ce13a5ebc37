// The model's index of records by id: the first place of each id, through growth and emptying.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "application/model/IdPlaceTable.h"

namespace dorvane {
namespace {

TEST(IdPlaceTable, KeepsTheFirstPlaceOfEachIdThroughGrowthAndEmptying) {
  IdPlaceTable table;
  EXPECT_EQ(table.find(1), IdPlaceTable::npos);
  // Enough ids to grow the table several times, each given twice: the first place stays.
  for (int i = 0; i < 3000; ++i) table.insert(1 + i, static_cast<std::size_t>(i));
  for (int i = 0; i < 3000; ++i) table.insert(1 + i, 9999);
  EXPECT_EQ(table.size(), 3000u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(table.find(1 + i), static_cast<std::size_t>(i)) << i;
  EXPECT_EQ(table.find(3001), IdPlaceTable::npos);
  EXPECT_EQ(table.find(0.5), IdPlaceTable::npos);

  // 0 and -0 are one id; NaN is never found; large and fractional ids are ids like any other.
  table.insert(-0.0, 7);
  EXPECT_EQ(table.find(0.0), 7u);
  table.insert(0.0, 8);
  EXPECT_EQ(table.find(-0.0), 7u);
  table.insert(std::numeric_limits<double>::quiet_NaN(), 3);
  EXPECT_EQ(table.find(std::numeric_limits<double>::quiet_NaN()), IdPlaceTable::npos);
  table.insert(4294967296.0 * 1024, 11);
  table.insert(2.25, 12);
  EXPECT_EQ(table.find(4294967296.0 * 1024), 11u);
  EXPECT_EQ(table.find(2.25), 12u);

  // Emptied: nothing is found, and the same ids take new places.
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(table.find(1 + i), IdPlaceTable::npos) << i;
  EXPECT_EQ(table.find(0.0), IdPlaceTable::npos);
  table.reserve(5000);
  for (int i = 0; i < 10; ++i) table.insert(1 + i, static_cast<std::size_t>(100 + i));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(table.find(1 + i), static_cast<std::size_t>(100 + i));
  EXPECT_EQ(table.find(11), IdPlaceTable::npos);
}

}  // namespace
}  // namespace dorvane
