#include "stroker.h"

#include "fixed.h"
#include "miter_limit.h"

#include <array>
#include <cmath>

namespace gdi {

namespace {

// Miter points further than this from their corner are cut off square. Every
// pixel of any bitmap lies well within it of any 32-bit point, so the cut
// never shows; it only keeps coordinates finite and in range.
constexpr double kFarAway = 8589934592.0;  // 2^33 pixels

FixedPoint snapped(double x, double y) { return {snapToFixed(x), snapToFixed(y)}; }

}  // namespace

struct Stroker::Segment {
    POINT from;
    POINT to;
    std::int64_t dx;
    std::int64_t dy;
    double ux;          // unit direction
    double uy;
    FixedPoint normal;  // half the pen width across the segment, to its left
    FixedPoint along;   // half the pen width along the segment

    Segment(POINT a, POINT b, double halfWidth)
        : from(a), to(b), dx(std::int64_t(b.x) - a.x), dy(std::int64_t(b.y) - a.y) {
        double length = std::hypot(double(dx), double(dy));
        ux = double(dx) / length;
        uy = double(dy) / length;
        normal = snapped(-uy * halfWidth, ux * halfWidth);
        along = snapped(ux * halfWidth, uy * halfWidth);
    }
};

void Stroker::stroke(const PiecePainter& painter, std::span<const POINT> points, bool closed,
                     const GeometricPen& pen, double miterLimit) {
    pen_ = pen;
    miterLimit_ = miterLimit;
    corners_.clear();
    for (POINT p : points) {
        if (corners_.empty() || p.x != corners_.back().x || p.y != corners_.back().y)
            corners_.push_back(p);
    }
    while (closed && corners_.size() > 1 && corners_.back().x == corners_.front().x &&
           corners_.back().y == corners_.front().y)
        corners_.pop_back();
    if (corners_.empty()) return;
    if (corners_.size() == 1) {
        addLonePoint(painter, corners_.front(), closed);
        return;
    }

    const double halfWidth = double(pen.width) / 2.0;
    const std::size_t n = corners_.size();
    const std::size_t segments = closed ? n : n - 1;
    auto segment = [&](std::size_t i) { return Segment(corners_[i], corners_[(i + 1) % n], halfWidth); };

    Segment first = segment(0);
    Segment previous = first;
    addSegment(painter, first);
    for (std::size_t i = 1; i < segments; ++i) {
        Segment current = segment(i);
        addSegment(painter, current);
        addJoin(painter, previous, current);
        previous = current;
    }
    if (closed) {
        addJoin(painter, previous, first);
    } else {
        addCap(painter, first, true);
        addCap(painter, previous, false);
    }
}

void Stroker::addSegment(const PiecePainter& painter, const Segment& s) const {
    FixedPoint a = toFixed(s.from.x, s.from.y), b = toFixed(s.to.x, s.to.y);
    std::array<FixedPoint, 4> rect{a + s.normal, b + s.normal, b - s.normal, a - s.normal};
    painter.paint(Piece::polygon(rect));
}

void Stroker::addJoin(const PiecePainter& painter, const Segment& in, const Segment& out) const {
    const POINT p = in.to;
    // A round join is a disc at every corner, also where the figure goes
    // straight on: its rows need not meet the rectangles' snapped ends.
    if (pen_.join == Join::Round) {
        painter.paint(Piece::disc(p.x, p.y, pen_.width));
        return;
    }
    const Int128 cross = Int128(in.dx) * out.dy - Int128(in.dy) * out.dx;
    // Straight on, the rectangles meet flush; a full reversal ends flat.
    if (cross == 0) return;

    // The outer side is the one the figure turns away from.
    const int side = cross > 0 ? -1 : 1;
    const FixedPoint centre = toFixed(p.x, p.y);
    const FixedPoint outerIn = centre + (side > 0 ? in.normal : -in.normal);
    const FixedPoint outerOut = centre + (side > 0 ? out.normal : -out.normal);

    if (pen_.join != Join::Miter || !miterWithinLimit(in.dx, in.dy, out.dx, out.dy, miterLimit_)) {
        std::array<FixedPoint, 3> bevel{centre, outerIn, outerOut};
        painter.paint(Piece::polygon(bevel));
        return;
    }
    const double dot = in.ux * out.ux + in.uy * out.uy;
    const double halfWidth = double(pen_.width) / 2.0;
    const double reach = halfWidth * std::sqrt(2.0 / (1.0 + dot));
    if (reach <= kFarAway) {
        // The tip is where the two outer edges meet: centre + (o1 + o2) / (1 + dot).
        const double ox = side * halfWidth * (-in.uy - out.uy) / (1.0 + dot);
        const double oy = side * halfWidth * (in.ux + out.ux) / (1.0 + dot);
        std::array<FixedPoint, 4> kite{centre, outerIn, centre + snapped(ox, oy), outerOut};
        painter.paint(Piece::polygon(kite));
        return;
    }
    std::array<FixedPoint, 5> cut{centre, outerIn, outerIn + snapped(in.ux * kFarAway, in.uy * kFarAway),
                                  outerOut - snapped(out.ux * kFarAway, out.uy * kFarAway), outerOut};
    painter.paint(Piece::polygon(cut));
}

void Stroker::addCap(const PiecePainter& painter, const Segment& s, bool atStart) const {
    const POINT p = atStart ? s.from : s.to;
    // Outward: backwards at the start, forwards at the end.
    const int outward = atStart ? -1 : 1;
    switch (pen_.cap) {
        case EndCap::Flat:
            return;
        case EndCap::Round:
            painter.paint(Piece::halfDisc(p.x, p.y, pen_.width, outward * s.dx, outward * s.dy));
            return;
        case EndCap::Square: {
            const FixedPoint base = toFixed(p.x, p.y);
            const FixedPoint tip = base + (atStart ? -s.along : s.along);
            std::array<FixedPoint, 4> square{base + s.normal, tip + s.normal, tip - s.normal,
                                             base - s.normal};
            painter.paint(Piece::polygon(square));
            return;
        }
    }
}

// A figure whose points all coincide has no direction: round pens leave a
// dot, a square cap leaves an upright square, and the rest leave nothing.
void Stroker::addLonePoint(const PiecePainter& painter, POINT p, bool closed) const {
    const bool round = closed ? pen_.join == Join::Round : pen_.cap == EndCap::Round;
    if (round) {
        painter.paint(Piece::disc(p.x, p.y, pen_.width));
        return;
    }
    if (closed || pen_.cap != EndCap::Square) return;
    const FixedPoint c = toFixed(p.x, p.y);
    const std::int64_t h = pen_.width * kFixedOne / 2;
    std::array<FixedPoint, 4> square{c + FixedPoint{-h, -h}, c + FixedPoint{h, -h}, c + FixedPoint{h, h},
                                     c + FixedPoint{-h, h}};
    painter.paint(Piece::polygon(square));
}

}  // namespace gdi
