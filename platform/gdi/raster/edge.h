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

#include "gdi/exact/exact_division.h"
#include "gdi/exact/exact_stepper.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace gdi {

struct Vertex {
    std::int64_t x;
    std::int64_t y;
};

class Edge {
public:
    Edge() = default;  // crosses no row

    // Returns nothing for an edge that crosses no row of [clipFirst, clipEnd).
    static std::optional<Edge> make(Vertex a, Vertex b, std::int64_t clipFirst, std::int64_t clipEnd) {
        if (a.y > b.y) std::swap(a, b);
        const std::int64_t first = std::max(a.y, clipFirst), end = std::min(b.y, clipEnd);
        if (first >= end) return std::nullopt;
        return Edge(a, b, first, end);
    }

    std::int64_t firstRow() const { return first_; }
    std::int64_t endRow() const { return end_; }
    // First pixel at or right of the crossing with the current row.
    std::int64_t x() const { return stepper_.value(); }
    void nextRow() { stepper_.step(); }

    // For loops that step the crossing themselves: the stepper at the
    // current row, and taking it back once they are done.
    const ExactStepper& stepper() const { return stepper_; }
    void advance(const ExactStepper& stepper) { stepper_ = stepper; }

private:
    Edge(Vertex a, Vertex b, std::int64_t first, std::int64_t end)
        : first_(first), end_(end),
          // x at row Y: a.x + (Y - a.y) * dx / dy.
          stepper_(Int128(a.x) * (b.y - a.y) + Int128(first - a.y) * (b.x - a.x), b.x - a.x, b.y - a.y) {}

    std::int64_t first_ = 0;
    std::int64_t end_ = 0;
    ExactStepper stepper_;
};

}  // namespace gdi
