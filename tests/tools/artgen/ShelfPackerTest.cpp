/*
 * Runs the shelf packer on fixed and generated box lists and checks the sheets it returns. Lists
 * that must pack go through one shared checker, which tests the geometry without expecting exact
 * positions, so the packer may place boxes differently as long as the rules hold. Other tests
 * bound the sheet's size and wasted area, and check that lists which cannot fit are refused with a
 * telling message.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/artgen/ShelfPacker.h"

namespace artgen {
namespace {

// Checks what every packing must hold: each box keeps its size, lies inside the sheet with the
// edge padding, and keeps the padding to every other box.
void expectSoundPacking(const std::vector<PackSize>& sizes, const PackResult& r, int padding,
                        int maxWidth, const std::string& label) {
    // The rectangles must come back in input order, one for each size, since the loop pairs them
    // by index. A wrong count ends this helper before it reads past the list; the calling test
    // then goes on to its next case.
    ASSERT_EQ(r.rects.size(), sizes.size()) << label;
    EXPECT_LE(r.width, maxWidth) << label;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const PackedRect& a = r.rects[i];
        EXPECT_EQ(a.w, sizes[i].w) << label << " box " << i;
        EXPECT_EQ(a.h, sizes[i].h) << label << " box " << i;
        EXPECT_GE(a.x, padding) << label << " box " << i;
        EXPECT_GE(a.y, padding) << label << " box " << i;
        // The padding counts on the right and bottom edges too, so the sheet must reach at least
        // that far past the last box.
        EXPECT_LE(a.x + a.w + padding, r.width) << label << " box " << i;
        EXPECT_LE(a.y + a.h + padding, r.height) << label << " box " << i;
        // Starting at i + 1 visits each pair once, which is enough because the test below treats
        // both boxes alike.
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const PackedRect& b = r.rects[j];
            // One free side out of four is enough. With a padding of 2, a box at x 2 that is 60
            // wide lets its right neighbour start at 64; at 63 the pair passes only if it is apart
            // vertically.
            const bool apart = a.x + a.w + padding <= b.x || b.x + b.w + padding <= a.x ||
                               a.y + a.h + padding <= b.y || b.y + b.h + padding <= a.y;
            EXPECT_TRUE(apart) << label << ": boxes " << i << " and " << j << " are closer than "
                               << padding << " px";
        }
    }
}

// Repeatable sizes from a linear congruential generator that relies on unsigned 32-bit
// wrap-around: the same seed gives the same boxes on every run. Sides lie in 1 to maxSide, and
// maxSide must be above zero because it is the divisor.
std::vector<PackSize> pseudoRandomSizes(int count, int maxSide, std::uint32_t seed) {
    std::vector<PackSize> sizes;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The shift drops the lowest bits, which repeat quickly in such a generator. Seed 7 steps
        // to 1025555898, shifted that is 4006077, and modulo 120 it leaves 117, so the first box
        // is 118 wide.
        const int w = 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(maxSide));
        seed = seed * 1664525u + 1013904223u;
        const int h = 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(maxSide));
        sizes.push_back(PackSize{w, h});
    }
    return sizes;
}

TEST(ShelfPacker, BoxesKeepTheirSizeStayInsideAndNeverTouch) {
    struct Case {
        const char* label;
        std::vector<PackSize> sizes;
    };
    // The cases reach for the edges: a single box, equal boxes, 1 px boxes, and boxes of 2044 px,
    // the widest that still packs, since 2045 is refused further down.
    const Case cases[] = {
        {"one box", {{60, 60}}},
        {"test scene", {{120, 160}, {48, 48}, {160, 64}, {32, 32}, {300, 200}, {24, 24}}},
        {"equal frames", std::vector<PackSize>(30, PackSize{64, 64})},
        {"one pixel boxes", std::vector<PackSize>(50, PackSize{1, 1})},
        {"a box as wide as the sheet allows", {{2044, 10}, {5, 5}, {2044, 3}}},
        {"many mixed", pseudoRandomSizes(300, 120, 7)},
        {"long shelves", pseudoRandomSizes(400, 40, 99)},
    };
    for (const Case& c : cases) {
        PackResult result;
        std::string error;
        ASSERT_TRUE(ShelfPacker::pack(c.sizes, result, error)) << c.label << ": " << error;
        expectSoundPacking(c.sizes, result, kSheetPadding, kMaxSheetWidth, c.label);
    }
}

TEST(ShelfPacker, FillsShelvesInsteadOfOneRowWhenTheBoxesAreMany) {
    const std::vector<PackSize> sizes(64, PackSize{64, 64});
    PackResult result;
    std::string error;
    ASSERT_TRUE(ShelfPacker::pack(sizes, result, error)) << error;
    // 64 boxes of 64 px: a near-square sheet, far below one 4 300 px row.
    EXPECT_LT(result.width, 1024);
    EXPECT_LT(result.height, 1024);
    const double used = 64.0 * 64 * 64;
    // The two limits above would alone accept a sheet about three quarters empty. The boxes cover
    // 262144 px, so a ratio over 0.7 keeps the sheet under roughly 374500 px, or about 611 by 611.
    EXPECT_GT(used / (static_cast<double>(result.width) * result.height), 0.7);
}

TEST(ShelfPacker, RefusesWhatCannotFitTheLargestSheet) {
    PackResult result;
    std::string error;
    EXPECT_FALSE(ShelfPacker::pack({{2045, 4}}, result, error));
    // The message has to give the size of the offending box, so that its picture can be found.
    EXPECT_NE(error.find("2045x4"), std::string::npos) << error;
    EXPECT_FALSE(ShelfPacker::pack({}, result, error));
    EXPECT_FALSE(ShelfPacker::pack({{0, 5}}, result, error));
    // Each box fits, all together do not.
    EXPECT_FALSE(ShelfPacker::pack(std::vector<PackSize>(9, PackSize{2000, 500}), result, error));
    // Two boxes of 2000 px cannot lie side by side on a sheet that refuses 2045, so nine of them
    // stack to at least 4500 px.
    EXPECT_NE(error.find("do not fit"), std::string::npos) << error;
}

}  // namespace
}  // namespace artgen
