// One straight outline edge between two fixed-point vertices, as the scan
// converters see it: the rows whose pixel centres it spans, and the first
// pixel at or to the right of its crossing with each of those rows.
//
// Pixel (x, y) is the point (x, y). A row is crossed when the edge's top
// vertex is at or above the row and its bottom vertex strictly below it, and
// a crossing exactly on a pixel centre counts that pixel as to its right.
// Together these make the top-left rule: areas that share an edge never
// both cover a pixel, and none falls between them.
#pragma once

#include "exact_stepper.h"
#include "fixed.h"

#include <cstdint>
#include <optional>

namespace gdi {

struct RowRange {
    std::int64_t first;  // first row crossed
    std::int64_t end;    // one past the last row crossed
    bool empty() const { return first >= end; }
};

// Rows whose centres lie in [top, bottom) fixed units.
inline RowRange rowsBetween(std::int64_t top, std::int64_t bottom) {
    return {ceilToPixel(top), ceilToPixel(bottom)};
}

class Edge {
public:
    Edge() = default;  // crosses no row

    // Returns nothing for an edge that crosses no row of [clipFirst, clipEnd).
    static std::optional<Edge> make(FixedPoint a, FixedPoint b, std::int64_t clipFirst,
                                    std::int64_t clipEnd) {
        if (a.y > b.y) std::swap(a, b);
        RowRange rows = rowsBetween(a.y, b.y);
        if (rows.first < clipFirst) rows.first = clipFirst;
        if (rows.end > clipEnd) rows.end = clipEnd;
        if (rows.empty()) return std::nullopt;
        return Edge(a, b, rows);
    }

    std::int64_t firstRow() const { return rows_.first; }
    std::int64_t endRow() const { return rows_.end; }
    // First pixel at or right of the crossing with the current row.
    std::int64_t x() const { return stepper_.value(); }
    void nextRow() { stepper_.step(); }

    // For loops that step the crossing themselves: the stepper at the
    // current row, and taking it back once they are done.
    const ExactStepper& stepper() const { return stepper_; }
    void advance(const ExactStepper& stepper) { stepper_ = stepper; }

private:
    Edge(FixedPoint a, FixedPoint b, RowRange rows)
        : rows_(rows),
          // x at row Y, in pixels: (a.x + (Y*one - a.y) * dx / dy) / one.
          stepper_(Int128(a.x) * (b.y - a.y) + Int128(rows.first * kFixedOne - a.y) * (b.x - a.x),
                   (b.x - a.x) * kFixedOne, (b.y - a.y) * kFixedOne) {}

    RowRange rows_{0, 0};
    ExactStepper stepper_;
};

}  // namespace gdi
