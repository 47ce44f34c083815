#include "stroke_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gdi {

Piece Piece::polygon(std::span<const FixedPoint> vertices) {
    Piece p;
    p.kind_ = Kind::Polygon;
    p.count_ = std::uint8_t(std::min(vertices.size(), kMaxPieceVertices));
    std::copy_n(vertices.begin(), p.count_, p.vertices_.begin());
    std::uint8_t bottom = 0;
    for (std::uint8_t i = 1; i < p.count_; ++i) {
        if (p.vertices_[i].y < p.vertices_[p.top_].y) p.top_ = i;
        if (p.vertices_[i].y > p.vertices_[bottom].y) bottom = i;
    }
    p.rows_ = p.count_ < 3 ? RowRange{0, 0} : rowsBetween(p.vertices_[p.top_].y, p.vertices_[bottom].y);
    return p;
}

Piece Piece::disc(std::int64_t cx, std::int64_t cy, std::int64_t diameter) {
    Piece p;
    p.kind_ = Kind::Disc;
    p.cx_ = cx, p.cy_ = cy, p.diameter_ = diameter;
    // Centres y with -d/2 <= y - cy < d/2.
    p.rows_ = {cy - diameter / 2, cy + (diameter + 1) / 2};
    return p;
}

Piece Piece::halfDisc(std::int64_t cx, std::int64_t cy, std::int64_t diameter, std::int64_t dx, std::int64_t dy) {
    Piece p = disc(cx, cy, diameter);
    p.kind_ = Kind::HalfDisc;
    p.dx_ = dx, p.dy_ = dy;
    return p;
}

void Piece::start() {
    if (kind_ != Kind::Polygon) return;
    sides_[0] = Side{top_, +1, Edge(), 0};
    sides_[1] = Side{top_, -1, Edge(), 0};
}

// Moves a side on to the edge that crosses row y. The walk is bounded by one
// lap, so even an outline that snapping made slightly concave cannot hold
// it up.
void Piece::nextEdge(Side& side, std::int64_t y) {
    for (std::uint8_t lap = 0; y >= side.edge.endRow() && lap < count_; ++lap) {
        const auto next = std::uint8_t((side.at + count_ + side.direction) % count_);
        side.edge = Edge::make(vertices_[side.at], vertices_[next], y, rows_.end).value_or(Edge());
        side.at = next;
    }
}

}  // namespace gdi
