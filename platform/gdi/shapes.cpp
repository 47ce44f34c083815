#include "shapes.h"

#include "edge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace gdi {

namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max() / 4;

// One side of a convex polygon, walked from its top vertex to its bottom one.
class Chain {
public:
    Chain(std::span<const FixedPoint> vertices, std::size_t top, int direction, RowRange rows)
        : vertices_(vertices), at_(top), direction_(direction), rows_(rows) {}

    // Crossing with row y; rows must be asked for in order. The walk is
    // bounded by one lap, so even an outline that snapping made slightly
    // concave cannot hold it up.
    std::int64_t crossing(std::int64_t y) {
        for (std::size_t lap = 0; (!edge_ || y >= edge_->endRow()) && lap < vertices_.size(); ++lap) {
            std::size_t next = (at_ + vertices_.size() + std::size_t(direction_)) % vertices_.size();
            edge_ = Edge::make(vertices_[at_], vertices_[next], y, rows_.end);
            at_ = next;
        }
        if (!edge_ || y >= edge_->endRow()) return last_;
        last_ = edge_->x();
        edge_->nextRow();
        return last_;
    }

private:
    std::span<const FixedPoint> vertices_;
    std::size_t at_;
    int direction_;
    std::int64_t last_ = 0;
    RowRange rows_;
    std::optional<Edge> edge_;
};

// floor(sqrt(v)), exactly.
std::uint64_t isqrt(std::uint64_t v) {
    auto q = std::uint64_t(std::sqrt(double(v)));
    while (q * q > v) --q;
    while ((q + 1) * (q + 1) <= v) ++q;
    return q;
}

// Rows of a disc: centres y with -d/2 <= y - cy < d/2.
RowRange discRows(std::int64_t cy, std::int64_t diameter, std::int64_t height) {
    RowRange rows{cy - diameter / 2, cy + (diameter + 1) / 2};
    rows.first = std::max<std::int64_t>(rows.first, 0);
    rows.end = std::min(rows.end, height);
    return rows;
}

// The chord of row dy: offsets x with -s <= x < s, s = sqrt((d/2)^2 - dy^2).
// In doubled units 4s^2 = d^2 - (2dy)^2 is an integer, so the ends are exact.
struct Chord {
    std::int64_t first;
    std::int64_t end;
};
Chord chord(std::int64_t diameter, std::int64_t dy) {
    std::uint64_t k = std::uint64_t(diameter) * std::uint64_t(diameter) -
                      std::uint64_t(2 * dy) * std::uint64_t(2 * dy);
    // The topmost point has the disc right below it, so it is covered, as
    // any top edge is; the bottom row is never asked for.
    if (k == 0) return {0, 1};
    auto q = std::int64_t(isqrt(k));
    bool square = std::uint64_t(q) * std::uint64_t(q) == k;
    return {-(q / 2), square ? (q + 1) / 2 : q / 2 + 1};
}

}  // namespace

void addConvexPolygon(Coverage& coverage, std::span<const FixedPoint> vertices) {
    if (vertices.size() < 3) return;
    std::size_t top = 0, bottom = 0;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        if (vertices[i].y < vertices[top].y) top = i;
        if (vertices[i].y > vertices[bottom].y) bottom = i;
    }
    RowRange rows = rowsBetween(vertices[top].y, vertices[bottom].y);
    rows.first = std::max<std::int64_t>(rows.first, 0);
    rows.end = std::min<std::int64_t>(rows.end, coverage.height());
    if (rows.empty()) return;
    Chain forward(vertices, top, +1, rows);
    Chain backward(vertices, top, -1, rows);
    for (std::int64_t y = rows.first; y < rows.end; ++y) {
        std::int64_t a = forward.crossing(y), b = backward.crossing(y);
        coverage.add(y, std::min(a, b), std::max(a, b));
    }
}

void addDisc(Coverage& coverage, std::int64_t cx, std::int64_t cy, std::int64_t diameter) {
    RowRange rows = discRows(cy, diameter, coverage.height());
    for (std::int64_t y = rows.first; y < rows.end; ++y) {
        Chord c = chord(diameter, y - cy);
        coverage.add(y, cx + c.first, cx + c.end);
    }
}

void addHalfDisc(Coverage& coverage, std::int64_t cx, std::int64_t cy, std::int64_t diameter,
                 std::int64_t dx, std::int64_t dy) {
    RowRange rows = discRows(cy, diameter, coverage.height());
    for (std::int64_t y = rows.first; y < rows.end; ++y) {
        Chord c = chord(diameter, y - cy);
        // Offsets x with x*dx + (y-cy)*dy >= 0; |y-cy| <= d/2 keeps this in range.
        std::int64_t rest = -(y - cy) * dy;
        std::int64_t first = -kNoLimit, end = kNoLimit;
        if (dx > 0) {
            first = std::int64_t(ceilDiv(rest, dx));
        } else if (dx < 0) {
            end = std::int64_t(floorDiv(-rest, -dx)) + 1;
        } else if (rest > 0) {
            continue;
        }
        coverage.add(y, cx + std::max(c.first, first), cx + std::min(c.end, end));
    }
}

}  // namespace gdi
