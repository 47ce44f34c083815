#include "gdi/stroke/stroker.h"

#include "gdi/exact/exact_division.h"
#include "gdi/stroke/miter_limit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace gdi {

namespace {

// Inside: s * cross(d, p - a) <= w/2 * |d|, the side of the segment through
// a along d that s points away from; doubled, so that all is whole:
// sqrt(w^2 |d|^2) - 2 s cross(d, p - a) >= 0.
RootLine sideLine(POINT a, std::int64_t dx, std::int64_t dy, std::int64_t width, int s) {
    return {Int128(2 * s) * dy, Int128(-2 * s) * dx, Int128(-2 * s) * (Int128(dy) * a.x - Int128(dx) * a.y),
            UInt128(Int128(width) * width) * squaredLength(dx, dy), 1};
}

// Inside: s * d.(p - a) >= 0, ahead of a along d for s = 1, behind for -1.
RootLine endLine(POINT a, std::int64_t dx, std::int64_t dy, int s) {
    return {Int128(s) * dx, Int128(s) * dy, Int128(-s) * (Int128(dx) * a.x + Int128(dy) * a.y), 0, 0};
}

}  // namespace

struct Stroker::Segment {
    POINT from, to;
    std::int64_t dx, dy;
    Unit u;  // the unit direction

    Segment(POINT a, POINT b) : from(a), to(b), dx(std::int64_t(b.x) - a.x), dy(std::int64_t(b.y) - a.y) {
        const double length = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
        u = {double(dx) / length, double(dy) / length};
    }
    // The direction turned a quarter turn, clockwise on screen for side 1.
    Unit normal(int side) const { return {-side * u.y, side * u.x}; }
};

void Stroker::setFigure(std::span<const POINT> points, bool closed) {
    closed_ = closed;
    corners_.clear();
    auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    std::unique_copy(points.begin(), points.end(), std::back_inserter(corners_), same);
    while (closed && corners_.size() > 1 && same(corners_.back(), corners_.front())) corners_.pop_back();
}

void Stroker::stroke(Sweep& sweep, const GeometricPen& pen, double miterLimit) {
    pen_ = pen;
    miterLimit_ = miterLimit;
    if (corners_.empty()) return;
    if (corners_.size() == 1) return addLonePoint(sweep, corners_.front(), closed_);

    const std::size_t n = corners_.size();
    const std::size_t segments = closed_ ? n : n - 1;
    auto segment = [&](std::size_t i) { return Segment(corners_[i], corners_[(i + 1) % n]); };

    Segment first = segment(0);
    Segment previous = first;
    addSegment(sweep, first);
    for (std::size_t i = 1; i < segments; ++i) {
        Segment current = segment(i);
        addSegment(sweep, current);
        addJoin(sweep, previous, current);
        previous = current;
    }
    if (closed_) {
        addJoin(sweep, previous, first);
    } else {
        addCap(sweep, first, true);
        addCap(sweep, previous, false);
    }
}

// The rectangle of the pen's width along the segment, between the lines
// square to it through its ends.
void Stroker::addSegment(Sweep& sweep, const Segment& s) const {
    const Box box = bandBox(s.from, s.dx, s.dy, s.u, pen_.width);
    if (sweep.covers(box)) return;
    Region body;
    body.box = box;
    body.add(sideLine(s.from, s.dx, s.dy, pen_.width, 1));
    body.add(sideLine(s.from, s.dx, s.dy, pen_.width, -1));
    body.add(endLine(s.from, s.dx, s.dy, 1));
    body.add(endLine(s.to, s.dx, s.dy, -1));
    sweep.add(body);
}

void Stroker::addJoin(Sweep& sweep, const Segment& in, const Segment& out) const {
    const POINT p = in.to;
    // A round join is a disc at every corner, also where the figure goes
    // straight on.
    if (pen_.join == Join::Round) {
        if (!sweep.covers(discBox(p, pen_.width))) sweep.add(Piece{p.x, p.y, pen_.width});
        return;
    }
    const Int128 cross = Int128(in.dx) * out.dy - Int128(in.dy) * out.dx;
    // Straight on, the rectangles meet flush; a full reversal ends flat.
    if (cross == 0) return;

    // Both joins lie past the end of the incoming segment and before the
    // start of the outgoing one, on the outer side: the one the figure
    // turns away from, where the outer normals point.
    const int side = cross > 0 ? -1 : 1;
    const Unit o1 = in.normal(side), o2 = out.normal(side);
    const bool miter = pen_.join == Join::Miter;
    const Box box = miter ? miterBox(p, o1, o2, pen_.width) : bevelBox(p, o1, o2, pen_.width);
    if (sweep.covers(box)) return;  // a miter's box holds its bevel's
    Region join;
    join.box = box;
    join.add(endLine(p, in.dx, in.dy, 1));
    join.add(endLine(p, out.dx, out.dy, -1));
    if (miter && miterWithinLimit(in.dx, in.dy, out.dx, out.dy, miterLimit_)) {
        // Within both outer sides: the tip is where they meet.
        join.add(sideLine(p, in.dx, in.dy, pen_.width, side));
        join.add(sideLine(p, out.dx, out.dy, pen_.width, side));
    } else {
        // Short of the chord between the two outer corners.
        if (miter) join.box = bevelBox(p, o1, o2, pen_.width);
        join.chord = BevelChord{p.x, p.y, side * -in.dy, side * in.dx, side * -out.dy, side * out.dx, pen_.width};
    }
    sweep.add(join);
}

void Stroker::addCap(Sweep& sweep, const Segment& s, bool atStart) const {
    const POINT p = atStart ? s.from : s.to;
    // Outward: backwards at the start, forwards at the end.
    const int outward = atStart ? -1 : 1;
    if (pen_.cap == EndCap::Round && !sweep.covers(discBox(p, pen_.width)))
        sweep.add(Piece{p.x, p.y, pen_.width, outward * s.dx, outward * s.dy});
    if (pen_.cap != EndCap::Square) return;
    const Box box = squareCapBox(p, {outward * s.u.x, outward * s.u.y}, pen_.width);
    if (sweep.covers(box)) return;
    Region cap;
    cap.box = box;
    cap.add(sideLine(s.from, s.dx, s.dy, pen_.width, 1));
    cap.add(sideLine(s.from, s.dx, s.dy, pen_.width, -1));
    cap.add(endLine(p, s.dx, s.dy, outward));
    // At most half the width on: a side of the direction turned a quarter.
    cap.add(sideLine(p, -s.dy, s.dx, pen_.width, -outward));
    sweep.add(cap);
}

// A figure whose points all coincide has no direction: round pens leave a
// dot, a square cap leaves an upright square, and the rest leave nothing.
void Stroker::addLonePoint(Sweep& sweep, POINT p, bool closed) const {
    const bool round = closed ? pen_.join == Join::Round : pen_.cap == EndCap::Round;
    if (round) return sweep.add(Piece{p.x, p.y, pen_.width});
    if (closed || pen_.cap != EndCap::Square) return;
    // The square of the pen's width around it: 2|x - p.x| <= width, and so
    // for y.
    Region square;
    square.add({2, 0, pen_.width - 2 * Int128(p.x), 0, 0});
    square.add({-2, 0, pen_.width + 2 * Int128(p.x), 0, 0});
    square.add({0, 2, pen_.width - 2 * Int128(p.y), 0, 0});
    square.add({0, -2, pen_.width + 2 * Int128(p.y), 0, 0});
    const std::int64_t half = pen_.width / 2;
    square.box = {p.x - half, p.y - half, p.x + half + 1, p.y + half + 1};
    sweep.add(square);
}

}  // namespace gdi
