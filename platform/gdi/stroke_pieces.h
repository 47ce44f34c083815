// The convex pieces a stroke is built from: polygons with fixed-point
// vertices, and discs and half discs around whole-pixel centres.
#pragma once

#include "fixed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace gdi {

inline constexpr std::size_t kMaxPieceVertices = 5;

struct Piece {
    enum class Kind : std::uint8_t { Polygon, Disc, HalfDisc };

    // A convex polygon of up to kMaxPieceVertices vertices, in either order.
    static Piece polygon(std::span<const FixedPoint> points) {
        Piece p;
        p.kind = Kind::Polygon;
        p.count = std::uint8_t(std::min(points.size(), kMaxPieceVertices));
        std::copy_n(points.begin(), p.count, p.vertices.begin());
        return p;
    }
    // The disc of the given diameter around a whole-pixel centre.
    static Piece disc(std::int64_t cx, std::int64_t cy, std::int64_t diameter) {
        Piece p;
        p.kind = Kind::Disc;
        p.cx = cx, p.cy = cy, p.diameter = diameter;
        return p;
    }
    // The half of that disc on the side (dx, dy) points to, the dividing
    // diameter included: a round end cap.
    static Piece halfDisc(std::int64_t cx, std::int64_t cy, std::int64_t diameter, std::int64_t dx, std::int64_t dy) {
        Piece p = disc(cx, cy, diameter);
        p.kind = Kind::HalfDisc;
        p.dx = dx, p.dy = dy;
        return p;
    }

    Kind kind = Kind::Polygon;
    std::array<FixedPoint, kMaxPieceVertices> vertices{};
    std::uint8_t count = 0;
    std::int64_t cx = 0, cy = 0, diameter = 0, dx = 0, dy = 0;
};

}  // namespace gdi
