#include "piece_painter.h"

#include "edge.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// floor(sqrt(v)), exactly.
std::uint64_t isqrt(std::uint64_t v) {
    auto q = std::uint64_t(std::sqrt(double(v)));
    while (q * q > v) --q;
    while ((q + 1) * (q + 1) <= v) ++q;
    return q;
}

struct Run {
    std::int64_t first;
    std::int64_t end;
};

// The chord of a disc at dy rows from its centre: offsets x with
// -s <= x < s, s = sqrt((d/2)^2 - dy^2). In doubled units
// 4s^2 = d^2 - (2dy)^2 is a whole number, so the ends come out exact.
Run chord(std::int64_t diameter, std::int64_t dy) {
    const std::uint64_t k = std::uint64_t(diameter) * std::uint64_t(diameter) -
                            std::uint64_t(2 * dy) * std::uint64_t(2 * dy);
    // The topmost point has the disc right below it, so it is covered, as
    // any top edge is; the bottom row is never asked for.
    if (k == 0) return {0, 1};
    const auto q = std::int64_t(isqrt(k));
    const bool square = std::uint64_t(q) * std::uint64_t(q) == k;
    return {-(q / 2), square ? (q + 1) / 2 : q / 2 + 1};
}

// One side of a convex polygon, walked from its top vertex to its bottom
// one, an edge at a time. The walk is bounded by one lap, so even an
// outline that snapping made slightly concave cannot hold it up.
class Side {
public:
    Side(const Piece& piece, std::uint8_t top, int direction) : piece_(piece), at_(top), direction_(direction) {}

    // Moves on to the edge that crosses row y, if the current one does not;
    // false when no edge does.
    bool reach(std::int64_t y, std::int64_t endRow) {
        for (std::uint8_t lap = 0; y >= edge_.endRow() && lap < piece_.count; ++lap) {
            const auto next = std::uint8_t((at_ + piece_.count + direction_) % piece_.count);
            edge_ = Edge::make(piece_.vertices[at_], piece_.vertices[next], y, endRow).value_or(Edge());
            at_ = next;
        }
        return y < edge_.endRow();
    }
    Edge& edge() { return edge_; }

private:
    const Piece& piece_;
    std::uint8_t at_;
    int direction_;
    Edge edge_;
};

}  // namespace

void PiecePainter::paint(const Piece& piece) const {
    if (bitmap_.width == 0 || bitmap_.height == 0) return;
    if (piece.kind == Piece::Kind::Polygon) paintPolygon(piece);
    else paintDisc(piece);
}

// Band by band: between two vertex rows both sides are straight edges, and
// their steppers run in registers.
void PiecePainter::paintPolygon(const Piece& piece) const {
    if (piece.count < 3) return;
    std::uint8_t top = 0, bottom = 0;
    for (std::uint8_t i = 1; i < piece.count; ++i) {
        if (piece.vertices[i].y < piece.vertices[top].y) top = i;
        if (piece.vertices[i].y > piece.vertices[bottom].y) bottom = i;
    }
    RowRange rows = rowsBetween(piece.vertices[top].y, piece.vertices[bottom].y);
    rows.first = std::max<std::int64_t>(rows.first, 0);
    rows.end = std::min<std::int64_t>(rows.end, bitmap_.height);
    Side a(piece, top, +1), b(piece, top, -1);
    for (std::int64_t y = rows.first; y < rows.end;) {
        if (!a.reach(y, rows.end) || !b.reach(y, rows.end)) return;
        const std::int64_t bandEnd = std::min(a.edge().endRow(), b.edge().endRow());
        Edge ea = a.edge(), eb = b.edge();
        for (; y < bandEnd; ++y) {
            const std::int64_t xa = ea.x(), xb = eb.x();
            paintRun(y, std::min(xa, xb), std::max(xa, xb));
            ea.nextRow();
            eb.nextRow();
        }
        a.edge() = ea;
        b.edge() = eb;
    }
}

void PiecePainter::paintDisc(const Piece& piece) const {
    // Centres y with -d/2 <= y - cy < d/2.
    const std::int64_t first = std::max<std::int64_t>(piece.cy - piece.diameter / 2, 0);
    const std::int64_t end = std::min<std::int64_t>(piece.cy + (piece.diameter + 1) / 2, bitmap_.height);
    const bool half = piece.kind == Piece::Kind::HalfDisc;
    for (std::int64_t y = first; y < end; ++y) {
        Run run = chord(piece.diameter, y - piece.cy);
        if (half) {
            // Offsets x with x*dx + (y-cy)*dy >= 0; |y-cy| <= d/2 keeps this in range.
            const std::int64_t rest = -(y - piece.cy) * piece.dy;
            if (piece.dx > 0) run.first = std::max(run.first, ceilDiv64(rest, piece.dx));
            else if (piece.dx < 0) run.end = std::min(run.end, floorDiv64(-rest, -piece.dx) + 1);
            else if (rest > 0) continue;
        }
        paintRun(y, piece.cx + run.first, piece.cx + run.end);
    }
}

}  // namespace gdi
