/*
 * Seeds generators with known values and compares their draws: equal seeds must replay one
 * sequence, the process-wide source must keep a state of its own, and results must stay within
 * their bounds. Fixed seeds make even the statistical checks repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Random.h"

using engine::Random;

TEST(Random, ASeedGivesTheSameSequenceEveryTime) {
  Random a(42), b(42), c(43);
  std::vector<double> first, second, other;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.next());
    second.push_back(b.next());
    other.push_back(c.next());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  a.seed(42);
  EXPECT_EQ(a.next(), first[0]);
}

TEST(Random, TheProcessWideSourceIsSeedableAndApartFromInstances) {
  Random& shared = Random::getInstance();
  shared.seed(7);
  const double firstShared = shared.next();
  Random mine(7);
  EXPECT_EQ(mine.next(), firstShared);
  shared.seed(7);
  (void)mine.next();
  EXPECT_EQ(shared.next(), firstShared) << "drawing from an instance leaves the shared source alone";
}

TEST(Random, ValuesStayInTheirRangesAndSpreadEvenly) {
  Random r(1);
  double sum = 0;
  std::vector<int> hits(5, 0);
  for (int i = 0; i < 20000; ++i) {
    const double v = r.next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    sum += v;
    // Bounds given high to low still work and both ends can come up, so k + 1 maps -1..3 onto
    // slots 0..4.
    const int k = r.nextInt(3, -1);
    ASSERT_GE(k, -1);
    ASSERT_LE(k, 3);
    hits[static_cast<std::size_t>(k + 1)]++;
    const double x = r.range(-6.0, 6.0);
    ASSERT_GE(x, -6.0);
    ASSERT_LT(x, 6.0);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  // 20000 draws over five values make 4000 each.
  for (int h : hits) EXPECT_NEAR(h, 4000, 300);
  EXPECT_EQ(r.nextInt(9, 9), 9);
}
