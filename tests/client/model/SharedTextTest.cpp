// The text field that copies of a table row share: copies read the pool's one text, a value of a
// record's own stays apart from every copy, and a text moved away leaves nothing behind to read.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "application/vo/object/SharedText.h"
#include "application/vo/object/TextPool.h"

namespace dorvane {
namespace {

TEST(SharedText, CopiesReadThePoolsTextAndAValueOfTheirOwnStaysApart) {
  SharedText row;
  EXPECT_TRUE(row.empty());
  EXPECT_EQ(row, "");
  row = std::string("走镖多年的老趟子手，熟知各条镖路。");
  EXPECT_FALSE(row.isShared());
  row.share();
  ASSERT_TRUE(row.isShared());
  EXPECT_EQ(&row.str(), &TextPool::getInstance().intern("走镖多年的老趟子手，熟知各条镖路。"));

  SharedText copy = row, other = row;
  EXPECT_EQ(&copy.str(), &row.str());
  // The same value leaves it shared; another gives the copy its own, and the row keeps its text.
  copy = "走镖多年的老趟子手，熟知各条镖路。";
  EXPECT_TRUE(copy.isShared());
  copy = "自己的";
  EXPECT_FALSE(copy.isShared());
  EXPECT_EQ(copy, "自己的");
  EXPECT_EQ(row, other);

  // A copy of a record's own text is a text of its own too.
  SharedText second = copy;
  second = "第二";
  EXPECT_EQ(copy, "自己的");
  EXPECT_NE(&second.str(), &copy.str());

  // Moved away: the new holder reads the text, the old one reads empty.
  SharedText moved = std::move(copy);
  EXPECT_EQ(moved, "自己的");
  EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): what a moved-from text reads
  SharedText assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned, "自己的");
  EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)

  // It reads as text wherever a text is read.
  const std::string& text = row;
  EXPECT_EQ(text.size(), row.size());
  EXPECT_EQ(row + "!", text + "!");
  EXPECT_EQ(std::string("«") + row, "«" + text);
}

}  // namespace
}  // namespace dorvane
