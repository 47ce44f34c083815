// Raster stage: one straight outline edge between two whole-pixel vertices, as the fill's
// scan converter sees it: the rows it spans, and the first pixel at or to
// the right of its crossing with each of those rows.
//
// Pixel (x, y) is the point (x, y). A row is crossed when the edge's top
// vertex is at or above the row and its bottom vertex strictly below it, and
// a crossing exactly on a pixel counts that pixel as to its right. Together
// these make the top-left rule: areas that share an edge never both cover a
// pixel, and none falls between them.
#pragma once

#include "gdi/exact/exact_stepper.h"
#include "gdi/gdi.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace gdi {

struct Edge {
    std::int64_t first, end;  // rows [first, end)
    ExactStepper crossing;    // stepped from row to row
    // The first pixel at or right of the crossing with the current row.
    std::int64_t x() const { return crossing.value(); }
};

// The edge from a to b on rows [clipFirst, clipEnd); nothing for one that
// crosses none of them.
inline std::optional<Edge> edgeBetween(POINT a, POINT b, std::int64_t clipFirst, std::int64_t clipEnd) {
    if (a.y > b.y) std::swap(a, b);
    const std::int64_t first = std::max<std::int64_t>(a.y, clipFirst), end = std::min<std::int64_t>(b.y, clipEnd);
    if (first >= end) return std::nullopt;
    // x at row Y: a.x + (Y - a.y) * dx / dy.
    const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
    return Edge{first, end, ExactStepper(Int128(a.x) * dy + Int128(first - a.y) * dx, dx, dy)};
}

}  // namespace gdi
