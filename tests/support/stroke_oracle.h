// The stroke stated directly by its geometry, for one pixel at a time: the
// reference the stroke tests hold the drawing layer to.
//
// It knows nothing of how the drawing layer works. For every pixel on its
// own it asks whether the point lies in the union of what the pen draws: a
// band of the pen's width along each segment, between the lines square to
// it through its ends; at each corner a disc (round), the triangle out to
// the chord between the outer corners (bevel), or the kite out to where the
// outer sides meet (miter, within the limit); at the ends of an open figure
// a half disc or a half-width square. Points exactly on an edge belong to
// the area to their right, or below them. Everything is integer arithmetic
// but a bevel's chord between corners at irrational distances, which no
// pixel can lie on, and which long double places safely away from ties;
// pixels too close to call are left out.
//
// Each of these pieces also has a box that holds every point it covers, so
// that a pixel of a large figure need only ask the pieces whose box it lies
// in (`StrokeOracle`).
#pragma once

#include "gdi/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support::oracle {

__extension__ using Int128 = __int128;

// A point exactly on a boundary whose inside lies along (nx, ny) from it
// belongs to the area when that is to its right, or straight below.
inline bool owned(Int128 nx, Int128 ny) { return nx > 0 || (nx == 0 && ny > 0); }

// 0 <= value with a tie owned along (nx, ny): the three answers.
enum class Answer { Out, In, Unsure };
inline Answer atLeastZero(Int128 value, Int128 nx, Int128 ny) {
    if (value > 0) return Answer::In;
    if (value < 0) return Answer::Out;
    return owned(nx, ny) ? Answer::In : Answer::Out;
}
inline Answer both(Answer a, Answer b) {
    if (a == Answer::Out || b == Answer::Out) return Answer::Out;
    return (a == Answer::Unsure || b == Answer::Unsure) ? Answer::Unsure : Answer::In;
}

struct Pen {
    std::int64_t width;
    DWORD cap;   // PS_ENDCAP_*
    DWORD join;  // PS_JOIN_*
    float limit;
};

struct Point {
    std::int64_t x, y;
};

// s * cross(d, p - a) <= w/2 |d|, doubled and squared where it matters.
inline Answer withinSide(Point p, Point a, Point d, std::int64_t w, int s) {
    const Int128 cross = Int128(d.x) * (p.y - a.y) - Int128(d.y) * (p.x - a.x);
    if (s * cross <= 0) return Answer::In;
    const Int128 lhs = 4 * cross * cross, rhs = Int128(w) * w * (Int128(d.x) * d.x + Int128(d.y) * d.y);
    if (lhs != rhs) return lhs < rhs ? Answer::In : Answer::Out;
    // On the side: its inside is towards smaller s * cross.
    return owned(Int128(s) * d.y, Int128(-s) * d.x) ? Answer::In : Answer::Out;
}

// s * d.(p - a) >= 0.
inline Answer ahead(Point p, Point a, Point d, int s) {
    return atLeastZero(Int128(s) * (Int128(d.x) * (p.x - a.x) + Int128(d.y) * (p.y - a.y)), Int128(s) * d.x,
                       Int128(s) * d.y);
}

// s * d.(p - a) <= w/2 |d|.
inline Answer withinHalfWidthAhead(Point p, Point a, Point d, std::int64_t w, int s) {
    const Int128 t = Int128(s) * (Int128(d.x) * (p.x - a.x) + Int128(d.y) * (p.y - a.y));
    if (t <= 0) return Answer::In;
    const Int128 lhs = 4 * t * t, rhs = Int128(w) * w * (Int128(d.x) * d.x + Int128(d.y) * d.y);
    if (lhs != rhs) return lhs < rhs ? Answer::In : Answer::Out;
    return owned(Int128(-s) * d.x, Int128(-s) * d.y) ? Answer::In : Answer::Out;
}

inline Answer inDisc(Point p, Point c, std::int64_t w) {
    const Int128 lhs = 4 * (Int128(p.x - c.x) * (p.x - c.x) + Int128(p.y - c.y) * (p.y - c.y)), rhs = Int128(w) * w;
    if (lhs != rhs) return lhs < rhs ? Answer::In : Answer::Out;
    return owned(c.x - p.x, c.y - p.y) ? Answer::In : Answer::Out;
}

inline Answer inBand(Point p, Point a, Point b, std::int64_t w) {
    const Point d{b.x - a.x, b.y - a.y};
    return both(both(withinSide(p, a, d, w, 1), withinSide(p, a, d, w, -1)),
                both(ahead(p, a, d, 1), ahead(p, b, d, -1)));
}

// The half of the disc that `out` points to, its dividing diameter included.
inline Answer inHalfDisc(Point p, Point c, std::int64_t w, Point out) {
    if (Int128(p.x - c.x) * out.x + Int128(p.y - c.y) * out.y < 0) return Answer::Out;
    return inDisc(p, c, w);
}

inline Answer inSquareCap(Point p, Point a, Point b, std::int64_t w, bool atStart) {
    const Point d{b.x - a.x, b.y - a.y};
    const Point at = atStart ? a : b;
    const int s = atStart ? -1 : 1;
    return both(both(withinSide(p, a, d, w, 1), withinSide(p, a, d, w, -1)),
                both(ahead(p, at, d, s), withinHalfWidthAhead(p, at, d, w, s)));
}

inline bool perfectSquare(Int128 v, std::int64_t& root) {
    root = std::llround(std::sqrt((long double)v));
    return Int128(root) * root == v;
}

// A corner from direction d1 to d2 at c, as the join sees it: which side
// is outer, the outer normals (|o| = |d|), and (1 + cos) / 2 * limit^2,
// at least 1 where a miter stays.
struct Corner {
    Int128 cross;
    int side;
    Point o1, o2;
    long double l1, l2, cosine, ratio;

    Corner(Point d1, Point d2, const Pen& pen)
        : cross(Int128(d1.x) * d2.y - Int128(d1.y) * d2.x), side(cross > 0 ? -1 : 1),
          o1{side * -d1.y, side * d1.x}, o2{side * -d2.y, side * d2.x},
          l1(std::hypot((long double)d1.x, (long double)d1.y)), l2(std::hypot((long double)d2.x, (long double)d2.y)),
          cosine(((long double)d1.x * d2.x + (long double)d1.y * d2.y) / (l1 * l2)),
          ratio((1 + cosine) / 2 * (long double)pen.limit * pen.limit) {}

    bool unsure(const Pen& pen) const { return pen.join == PS_JOIN_MITER && std::fabs(ratio - 1) < 1e-12L; }
    bool miter(const Pen& pen) const { return pen.join == PS_JOIN_MITER && ratio > 1; }
};

// Past the end of d1 and before the start of d2 at c, on the outer side.
inline Answer inJoin(Point p, Point c, Point d1, Point d2, const Pen& pen) {
    if (pen.join == PS_JOIN_ROUND) return inDisc(p, c, pen.width);
    const Corner k(d1, d2, pen);
    if (k.cross == 0) return Answer::Out;
    const Answer wedge = both(ahead(p, c, d1, 1), ahead(p, c, d2, -1));
    if (wedge == Answer::Out) return Answer::Out;
    if (k.unsure(pen)) return Answer::Unsure;
    if (k.miter(pen))
        return both(wedge, both(withinSide(p, c, d1, pen.width, k.side), withinSide(p, c, d2, pen.width, k.side)));
    // The chord: 2u|d2| + 2v|d1| - w(|d1||d2| + o1.o2) <= 0.
    const Point o1 = k.o1, o2 = k.o2;
    const Int128 u = Int128(o1.x) * (p.x - c.x) + Int128(o1.y) * (p.y - c.y);
    const Int128 v = Int128(o2.x) * (p.x - c.x) + Int128(o2.y) * (p.y - c.y);
    const Int128 g = Int128(o1.x) * o2.x + Int128(o1.y) * o2.y;
    std::int64_t r1 = 0, r2 = 0;
    if (perfectSquare(Int128(d1.x) * d1.x + Int128(d1.y) * d1.y, r1) &&
        perfectSquare(Int128(d2.x) * d2.x + Int128(d2.y) * d2.y, r2)) {
        const Int128 f = 2 * u * r2 + 2 * v * r1 - Int128(pen.width) * (Int128(r1) * r2 + g);
        return both(wedge, atLeastZero(-f, -(Int128(o1.x) * r2 + Int128(o2.x) * r1),
                                       -(Int128(o1.y) * r2 + Int128(o2.y) * r1)));
    }
    const long double l1 = k.l1, l2 = k.l2;
    const long double f = 2 * (long double)u * l2 + 2 * (long double)v * l1 - pen.width * (l1 * l2 + (long double)g);
    const long double scale = 2 * std::fabs((long double)u) * l2 + 2 * std::fabs((long double)v) * l1 +
                              pen.width * (l1 * l2 + std::fabs((long double)g));
    if (std::fabs(f) <= scale * 1e-12L) return Answer::Unsure;
    return both(wedge, f < 0 ? Answer::In : Answer::Out);
}

struct Figure {
    std::vector<POINT> points;
    bool closed;
    Pen pen;

    std::string describe() const {
        std::ostringstream s;
        if (points.size() <= 64) {
            for (const POINT& p : points) s << "(" << p.x << "," << p.y << ") ";
        } else {
            s << points.size() << " points from (" << points.front().x << "," << points.front().y << "), ";
        }
        s << "width " << pen.width << ", cap " << std::hex << pen.cap << ", join " << pen.join << std::dec
          << (closed ? ", closed" : ", open") << ", limit " << pen.limit;
        return s.str();
    }
};

// Pixels [x0, x1] x [y0, y1].
struct Box {
    std::int64_t x0, y0, x1, y1;

    bool holds(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The pieces of a figure's stroke, each with its own test and its box.
class StrokePieces {
public:
    explicit StrokePieces(const Figure& f) : pen_(f.pen), closed_(f.closed) {
        for (const POINT& q : f.points)
            if (c_.empty() || q.x != c_.back().x || q.y != c_.back().y) c_.push_back({q.x, q.y});
        while (closed_ && c_.size() > 1 && c_.back().x == c_.front().x && c_.back().y == c_.front().y) c_.pop_back();
        const std::size_t n = c_.size();
        if (n == 1) {
            pieces_.push_back({Kind::Dot, 0});
            return;
        }
        for (std::size_t i = 0; i < (closed_ ? n : n - 1); ++i) pieces_.push_back({Kind::Band, i});
        for (std::size_t i = closed_ ? 0 : 1; i < (closed_ ? n : n - 1); ++i) pieces_.push_back({Kind::Join, i});
        if (!closed_ && pen_.cap != PS_ENDCAP_FLAT) {
            pieces_.push_back({Kind::StartCap, 0});
            pieces_.push_back({Kind::EndCap, n - 1});
        }
    }

    std::size_t size() const { return pieces_.size(); }

    // Whether piece k covers the point.
    Answer covers(std::size_t k, Point p) const {
        const Piece& piece = pieces_[k];
        const std::size_t n = c_.size(), i = piece.at;
        switch (piece.kind) {
            case Kind::Dot: return dot(p);
            case Kind::Band: return inBand(p, c_[i], c_[(i + 1) % n], pen_.width);
            case Kind::Join: return inJoin(p, c_[i], dir((i + n - 1) % n), dir(i), pen_);
            case Kind::StartCap:
                return pen_.cap == PS_ENDCAP_ROUND ? inHalfDisc(p, c_[0], pen_.width, {-dir(0).x, -dir(0).y})
                                                   : inSquareCap(p, c_[0], c_[1], pen_.width, true);
            case Kind::EndCap:
                return pen_.cap == PS_ENDCAP_ROUND ? inHalfDisc(p, c_[n - 1], pen_.width, dir(n - 2))
                                                   : inSquareCap(p, c_[n - 2], c_[n - 1], pen_.width, false);
        }
        return Answer::Out;
    }

    // A box holding every point piece k covers: its corners, each side
    // pushed out by two pixels.
    Box box(std::size_t k) const {
        const Piece& piece = pieces_[k];
        const std::size_t n = c_.size(), i = piece.at;
        const long double half = (long double)pen_.width / 2;
        switch (piece.kind) {
            case Kind::Band: return around({c_[i], c_[(i + 1) % n]}, half);
            case Kind::StartCap:
            case Kind::EndCap: return around({c_[i]}, (long double)pen_.width);
            case Kind::Join: return pen_.join == PS_JOIN_ROUND ? around({c_[i]}, half) : joinBox(i);
            case Kind::Dot: break;
        }
        return around({c_[i]}, half);
    }

private:
    enum class Kind { Dot, Band, Join, StartCap, EndCap };
    struct Piece {
        Kind kind;
        std::size_t at;  // the corner it starts from or lies at
    };

    Point dir(std::size_t i) const {
        const std::size_t n = c_.size();
        return Point{c_[(i + 1) % n].x - c_[i].x, c_[(i + 1) % n].y - c_[i].y};
    }

    // A figure whose points all coincide.
    Answer dot(Point p) const {
        const Point c = c_[0];
        const bool round = closed_ ? pen_.join == PS_JOIN_ROUND : pen_.cap == PS_ENDCAP_ROUND;
        if (round) return inDisc(p, c, pen_.width);
        if (closed_ || pen_.cap != PS_ENDCAP_SQUARE) return Answer::Out;
        // An upright square: pixel centres in [c - w/2, c + w/2).
        auto within = [&](std::int64_t v, std::int64_t centre) {
            return 2 * (v - centre) >= -pen_.width && 2 * (v - centre) < pen_.width;
        };
        return within(p.x, c.x) && within(p.y, c.y) ? Answer::In : Answer::Out;
    }

    static Box around(std::initializer_list<Point> points, long double reach) {
        const std::int64_t r = std::int64_t(std::ceil(reach)) + 2;
        Box b{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
        for (Point p : points) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        return {b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r};
    }

    // A bevel's triangle, or a miter's kite out to its tip (n1 + n2) w/2 /
    // (1 + n1.n2) for the unit outer normals; where the oracle cannot tell
    // which, the kite, which holds the triangle.
    Box joinBox(std::size_t i) const {
        const std::size_t n = c_.size();
        const Corner k(dir((i + n - 1) % n), dir(i), pen_);
        const long double half = (long double)pen_.width / 2;
        const long double n1x = k.o1.x / k.l1, n1y = k.o1.y / k.l1, n2x = k.o2.x / k.l2, n2y = k.o2.y / k.l2;
        const Point c = c_[i];
        auto at = [&](long double dx, long double dy) { return Point{c.x + std::llround(dx), c.y + std::llround(dy)}; };
        Box b = around({c, at(half * n1x, half * n1y), at(half * n2x, half * n2y)}, 0);
        if (k.cross != 0 && (k.miter(pen_) || k.unsure(pen_))) {
            const long double scale = half / (1 + n1x * n2x + n1y * n2y);
            const long double tx = scale * (n1x + n2x), ty = scale * (n1y + n2y);
            const long double slack = 1e-9L * (std::fabs(tx) + std::fabs(ty));
            const Box tip = around({at(tx, ty)}, slack);
            b = {std::min(b.x0, tip.x0), std::min(b.y0, tip.y0), std::max(b.x1, tip.x1), std::max(b.y1, tip.y1)};
        }
        return b;
    }

    Pen pen_;
    bool closed_;
    std::vector<Point> c_;  // the figure without repeated points
    std::vector<Piece> pieces_;
};

// The oracle over a bitmap: each pixel asks the pieces whose box meets its
// cell of 8 x 8 pixels. A pixel is In when a piece covers it, Unsure when
// none does but one cannot tell, Out otherwise.
class StrokeOracle {
public:
    StrokeOracle(const Figure& f, int width, int height)
        : pieces_(f), columns_((width + kCell - 1) / kCell), cells_(std::size_t(columns_) * ((height + kCell - 1) / kCell)) {
        for (std::size_t k = 0; k < pieces_.size(); ++k) {
            const Box b = pieces_.box(k);
            const std::int64_t x0 = std::max<std::int64_t>(b.x0, 0), x1 = std::min<std::int64_t>(b.x1, width - 1);
            const std::int64_t y0 = std::max<std::int64_t>(b.y0, 0), y1 = std::min<std::int64_t>(b.y1, height - 1);
            for (std::int64_t cy = y0 / kCell; x0 <= x1 && cy <= y1 / kCell; ++cy)
                for (std::int64_t cx = x0 / kCell; cx <= x1 / kCell; ++cx)
                    cells_[std::size_t(cy * columns_ + cx)].push_back(std::uint32_t(k));
        }
    }

    Answer at(Point p) const {
        bool unsure = false;
        for (std::uint32_t k : cells_[std::size_t(p.y / kCell * columns_ + p.x / kCell)]) {
            const Answer t = pieces_.covers(k, p);
            if (t == Answer::In) return Answer::In;
            unsure = unsure || t == Answer::Unsure;
        }
        return unsure ? Answer::Unsure : Answer::Out;
    }

private:
    static constexpr int kCell = 8;
    StrokePieces pieces_;
    std::int64_t columns_;
    std::vector<std::vector<std::uint32_t>> cells_;
};

}  // namespace testing_support::oracle
