// The convex pieces a stroke is built from, each stepped row by row to give
// the run of pixels it covers in that row, exactly.
#pragma once

#include "edge.h"
#include "fixed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace gdi {

// Pixels [first, end) of one row.
struct RowSpan {
    std::int64_t first;
    std::int64_t end;
};

inline constexpr std::size_t kMaxPieceVertices = 5;

class Piece {
public:
    // A convex polygon of up to kMaxPieceVertices vertices, in either order.
    static Piece polygon(std::span<const FixedPoint> vertices);
    // The disc of the given diameter around a whole-pixel centre.
    static Piece disc(std::int64_t cx, std::int64_t cy, std::int64_t diameter);
    // The half of that disc on the side (dx, dy) points to, the dividing
    // diameter included: a round end cap.
    static Piece halfDisc(std::int64_t cx, std::int64_t cy, std::int64_t diameter, std::int64_t dx, std::int64_t dy);

    // The rows the piece covers; narrowed to a bitmap's rows before start().
    RowRange& rows() { return rows_; }
    const RowRange& rows() const { return rows_; }
    // Readies stepping from rows().first; then next() for each row in turn.
    void start();
    RowSpan next(std::int64_t y);

private:
    enum class Kind : std::uint8_t { Polygon, Disc, HalfDisc };

    // One side of a polygon, walked from its top vertex to its bottom one.
    struct Side {
        std::uint8_t at;
        std::int8_t direction;
        Edge edge;
        std::int64_t last;
    };
    std::int64_t crossing(Side& side, std::int64_t y);
    void nextEdge(Side& side, std::int64_t y);
    RowSpan discSpan(std::int64_t y) const;

    Kind kind_ = Kind::Polygon;
    RowRange rows_{0, 0};
    // Polygon
    std::array<FixedPoint, kMaxPieceVertices> vertices_{};
    std::uint8_t count_ = 0;
    std::uint8_t top_ = 0;
    std::array<Side, 2> sides_{};
    // Discs
    std::int64_t cx_ = 0, cy_ = 0, diameter_ = 0, dx_ = 0, dy_ = 0;
};

namespace detail {

// floor(sqrt(v)), exactly.
inline std::uint64_t isqrt(std::uint64_t v) {
    auto q = std::uint64_t(std::sqrt(double(v)));
    while (q * q > v) --q;
    while ((q + 1) * (q + 1) <= v) ++q;
    return q;
}

// The chord of a disc at dy rows from its centre: offsets x with
// -s <= x < s, s = sqrt((d/2)^2 - dy^2). In doubled units
// 4s^2 = d^2 - (2dy)^2 is a whole number, so the ends come out exact.
inline RowSpan chord(std::int64_t diameter, std::int64_t dy) {
    const std::uint64_t k = std::uint64_t(diameter) * std::uint64_t(diameter) -
                            std::uint64_t(2 * dy) * std::uint64_t(2 * dy);
    // The topmost point has the disc right below it, so it is covered, as
    // any top edge is; the bottom row is never asked for.
    if (k == 0) return {0, 1};
    const auto q = std::int64_t(isqrt(k));
    const bool square = std::uint64_t(q) * std::uint64_t(q) == k;
    return {-(q / 2), square ? (q + 1) / 2 : q / 2 + 1};
}

}  // namespace detail

inline std::int64_t Piece::crossing(Side& side, std::int64_t y) {
    if (y >= side.edge.endRow()) [[unlikely]]
        nextEdge(side, y);
    if (y < side.edge.endRow()) {
        side.last = side.edge.x();
        side.edge.nextRow();
    }
    return side.last;
}

inline RowSpan Piece::discSpan(std::int64_t y) const {
    const RowSpan c = detail::chord(diameter_, y - cy_);
    std::int64_t first = c.first, end = c.end;
    if (kind_ == Kind::HalfDisc) {
        // Offsets x with x*dx + (y-cy)*dy >= 0; |y-cy| <= d/2 keeps this in range.
        const std::int64_t rest = -(y - cy_) * dy_;
        if (dx_ > 0) first = std::max(first, ceilDiv64(rest, dx_));
        else if (dx_ < 0) end = std::min(end, floorDiv64(-rest, -dx_) + 1);
        else if (rest > 0) end = first;
    }
    return {cx_ + first, cx_ + end};
}

inline RowSpan Piece::next(std::int64_t y) {
    if (kind_ != Kind::Polygon) return discSpan(y);
    const std::int64_t a = crossing(sides_[0], y), b = crossing(sides_[1], y);
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace gdi
