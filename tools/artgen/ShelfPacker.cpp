/*
 * Arranges boxes on one sheet by laying them out at several trial widths and keeping the layout
 * with the smallest area. The public entry checks the sizes, sorts a list of indices rather than
 * the sizes themselves, and runs the shelf layout once per width. Each rectangle is stored at its
 * box's input index, so callers get input order back although the tallest boxes are placed first.
 * The result is handed over only on success.
 */
#include "tools/artgen/ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace artgen {

namespace {

// Places the boxes in `order` on shelves of a sheet `width` wide; returns the trimmed sheet.
PackResult packAtWidth(const std::vector<PackSize>& sizes, const std::vector<std::size_t>& order,
                       int width, int padding) {
    PackResult result;
    result.rects.resize(sizes.size());
    int x = padding;
    int shelfY = padding;
    int shelfHeight = 0;
    int right = 0;
    for (std::size_t index : order) {
        const PackSize& s = sizes[index];
        // The first box of a shelf never wraps, so no shelf is left empty.
        if (x > padding && x + s.w + padding > width) {
            shelfY += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        result.rects[index] = PackedRect{x, shelfY, s.w, s.h};
        x += s.w + padding;
        // x is already past the box and its gap here, so the trimmed width includes the padding at
        // the right edge.
        right = std::max(right, x);
        shelfHeight = std::max(shelfHeight, s.h);
    }
    result.width = right;
    result.height = shelfY + shelfHeight + padding;
    return result;
}

}  // namespace

bool ShelfPacker::pack(const std::vector<PackSize>& sizes, PackResult& out, std::string& error,
                       int maxWidth, int maxHeight, int padding) {
    if (sizes.empty()) {
        error = "nothing to pack";
        return false;
    }
    std::int64_t area = 0;
    int widest = 0;
    for (const PackSize& s : sizes) {
        if (s.w < 1 || s.h < 1) {
            error = "a box has no area";
            return false;
        }
        if (s.w + 2 * padding > maxWidth || s.h + 2 * padding > maxHeight) {
            error = "a box of " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                    " does not fit a sheet of at most " + std::to_string(maxWidth) + "x" +
                    std::to_string(maxHeight);
            return false;
        }
        area += static_cast<std::int64_t>(s.w + padding) * (s.h + padding);
        widest = std::max(widest, s.w);
    }

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tall boxes first keeps the heights within a shelf close. The stable sort leaves equal sizes
    // in input order, so ties cannot vary between standard libraries.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });

    const int narrowest = widest + 2 * padding;
    const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))) + padding;
    // An area of 10000 with padding 2 gives a square of 102, so the widths tried are 102, 127,
    // 153, 204 and the maximum.
    const int candidates[] = {square, square * 5 / 4, square * 3 / 2, square * 2, maxWidth};

    bool found = false;
    PackResult best;
    for (int candidate : candidates) {
        // The size check above ensures narrowest <= maxWidth, which clamp requires.
        const int width = std::clamp(candidate, narrowest, maxWidth);
        PackResult trial = packAtWidth(sizes, order, width, padding);
        if (trial.height > maxHeight) continue;
        const auto trialArea = static_cast<std::int64_t>(trial.width) * trial.height;
        const auto bestArea = static_cast<std::int64_t>(best.width) * best.height;
        // The strict comparison keeps the earlier candidate on a tie; until one is found, the best
        // area is 0 and must not be compared.
        if (!found || trialArea < bestArea) {
            best = std::move(trial);
            found = true;
        }
    }
    if (!found) {
        error = std::to_string(sizes.size()) + " boxes do not fit a sheet of at most " +
                std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return false;
    }
    out = std::move(best);
    return true;
}

}  // namespace artgen
