// Paints the rows between two edges: the inner loop shared by stroke pieces
// and polygon fills.
#pragma once

#include "bitmap_view.h"
#include "edge.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

// Rows [y, end) of the area between edges a and b, which both cross all of
// them; the edges are left at row end. With Clip false the caller knows that
// every crossing lies within the bitmap's columns.
template <bool Clip>
void paintBand(const BitmapView& bitmap, std::int64_t y, std::int64_t end, Edge& a, Edge& b, std::uint32_t pixel) {
    Edge left = a, right = b;  // copies the compiler can keep in registers
    std::uint32_t* row = bitmap.bits + y * bitmap.width;
    for (; y < end; ++y, row += bitmap.width, left.nextRow(), right.nextRow()) {
        std::int64_t first = std::min(left.x(), right.x()), last = std::max(left.x(), right.x());
        if constexpr (Clip) {
            first = std::max<std::int64_t>(first, 0);
            last = std::min<std::int64_t>(last, bitmap.width);
        }
        if (first < last) writePixels(row + first, last - first, pixel);
    }
    a = left, b = right;
}

}  // namespace gdi
