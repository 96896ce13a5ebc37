#pragma once

#include <string>
#include <vector>

#include "tools/artgen/ArtRequests.h"

namespace artgen {

struct PackSize {
    int w = 0;
    int h = 0;
};

struct PackedRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackedRect> rects;  // in the order of the input sizes
};

// Shelf packing: boxes sorted by height fill rows left to right, with `padding` pixels between
// boxes and around the sheet edge, so filtering at a region's border never samples its
// neighbour. A few sheet widths are tried and the smallest sheet kept; the result depends only on
// the input, never on memory layout or timing.
class ShelfPacker {
public:
    static bool pack(const std::vector<PackSize>& sizes, PackResult& out, std::string& error,
                     int maxWidth = kMaxSheetWidth, int maxHeight = kMaxSheetHeight,
                     int padding = kSheetPadding);
};

}  // namespace artgen
