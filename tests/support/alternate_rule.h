// The alternate (even-odd) fill rule stated directly, for one pixel at a
// time, with no stepping, no bands and no span writing: the reference the
// fill and scan tests hold the drawing layer to.
#pragma once

#include "gdi/exact/exact_division.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace testing_support {

// Whether the point (x, y), in the outline's units, is inside: the edges
// crossing its row at or left of it are odd in number. An edge crosses the
// rows from its top end, included, to its bottom end, not; a crossing on
// the point itself counts, so the point goes to the area right of it.
template <class Point>
bool insideByAlternateRule(const std::vector<Point>& outline, std::int64_t x, std::int64_t y) {
    bool inside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Point a = outline[i], b = outline[(i + 1) % outline.size()];
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        // a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) <= x
        const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
        inside ^= gdi::Int128(x - a.x) * dy >= gdi::Int128(y - a.y) * dx;
    }
    return inside;
}

}  // namespace testing_support
