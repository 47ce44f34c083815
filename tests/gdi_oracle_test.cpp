// The stroke against a direct statement of its geometry, pixel by pixel.
//
// The oracle below knows nothing of how the drawing layer works. For every
// pixel on its own it asks whether the point lies in the union of what the
// pen draws: a band of the pen's width along each segment, between the
// lines square to it through its ends; at each corner a disc (round), the
// triangle out to the chord between the outer corners (bevel), or the kite
// out to where the outer sides meet (miter, within the limit); at the ends
// of an open figure a half disc or a half-width square. Points exactly on
// an edge belong to the area to their right, or below them. Everything is
// integer arithmetic but a bevel's chord between corners at irrational
// distances, which no pixel can lie on, and which long double places
// safely away from ties; pixels too close to call are left out.
#include "gdi/bevel_chord.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using testing_support::Surface;

namespace {

__extension__ using Int128 = __int128;

constexpr int kWidth = 64, kHeight = 48;

// A point exactly on a boundary whose inside lies along (nx, ny) from it
// belongs to the area when that is to its right, or straight below.
bool owned(Int128 nx, Int128 ny) { return nx > 0 || (nx == 0 && ny > 0); }

// 0 <= value with a tie owned along (nx, ny): the three answers.
enum class Test { Out, In, Unsure };
Test atLeastZero(Int128 value, Int128 nx, Int128 ny) {
    if (value > 0) return Test::In;
    if (value < 0) return Test::Out;
    return owned(nx, ny) ? Test::In : Test::Out;
}
Test both(Test a, Test b) {
    if (a == Test::Out || b == Test::Out) return Test::Out;
    return (a == Test::Unsure || b == Test::Unsure) ? Test::Unsure : Test::In;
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
Test withinSide(Point p, Point a, Point d, std::int64_t w, int s) {
    const Int128 cross = Int128(d.x) * (p.y - a.y) - Int128(d.y) * (p.x - a.x);
    if (s * cross <= 0) return Test::In;
    const Int128 lhs = 4 * cross * cross, rhs = Int128(w) * w * (Int128(d.x) * d.x + Int128(d.y) * d.y);
    if (lhs != rhs) return lhs < rhs ? Test::In : Test::Out;
    // On the side: its inside is towards smaller s * cross.
    return owned(Int128(s) * d.y, Int128(-s) * d.x) ? Test::In : Test::Out;
}

// s * d.(p - a) >= 0.
Test ahead(Point p, Point a, Point d, int s) {
    return atLeastZero(Int128(s) * (Int128(d.x) * (p.x - a.x) + Int128(d.y) * (p.y - a.y)), Int128(s) * d.x,
                       Int128(s) * d.y);
}

// s * d.(p - a) <= w/2 |d|.
Test withinHalfWidthAhead(Point p, Point a, Point d, std::int64_t w, int s) {
    const Int128 t = Int128(s) * (Int128(d.x) * (p.x - a.x) + Int128(d.y) * (p.y - a.y));
    if (t <= 0) return Test::In;
    const Int128 lhs = 4 * t * t, rhs = Int128(w) * w * (Int128(d.x) * d.x + Int128(d.y) * d.y);
    if (lhs != rhs) return lhs < rhs ? Test::In : Test::Out;
    return owned(Int128(-s) * d.x, Int128(-s) * d.y) ? Test::In : Test::Out;
}

Test inDisc(Point p, Point c, std::int64_t w) {
    const Int128 lhs = 4 * (Int128(p.x - c.x) * (p.x - c.x) + Int128(p.y - c.y) * (p.y - c.y)), rhs = Int128(w) * w;
    if (lhs != rhs) return lhs < rhs ? Test::In : Test::Out;
    return owned(c.x - p.x, c.y - p.y) ? Test::In : Test::Out;
}

Test inBand(Point p, Point a, Point b, std::int64_t w) {
    const Point d{b.x - a.x, b.y - a.y};
    return both(both(withinSide(p, a, d, w, 1), withinSide(p, a, d, w, -1)),
                both(ahead(p, a, d, 1), ahead(p, b, d, -1)));
}

// The half of the disc that `out` points to, its dividing diameter included.
Test inHalfDisc(Point p, Point c, std::int64_t w, Point out) {
    if (Int128(p.x - c.x) * out.x + Int128(p.y - c.y) * out.y < 0) return Test::Out;
    return inDisc(p, c, w);
}

Test inSquareCap(Point p, Point a, Point b, std::int64_t w, bool atStart) {
    const Point d{b.x - a.x, b.y - a.y};
    const Point at = atStart ? a : b;
    const int s = atStart ? -1 : 1;
    return both(both(withinSide(p, a, d, w, 1), withinSide(p, a, d, w, -1)),
                both(ahead(p, at, d, s), withinHalfWidthAhead(p, at, d, w, s)));
}

bool perfectSquare(Int128 v, std::int64_t& root) {
    root = std::llround(std::sqrt((long double)v));
    return Int128(root) * root == v;
}

// Past the end of d1 and before the start of d2 at c, on the outer side.
Test inJoin(Point p, Point c, Point d1, Point d2, const Pen& pen) {
    const Int128 cross = Int128(d1.x) * d2.y - Int128(d1.y) * d2.x;
    if (pen.join == PS_JOIN_ROUND) return inDisc(p, c, pen.width);
    if (cross == 0) return Test::Out;
    const int side = cross > 0 ? -1 : 1;
    const Test wedge = both(ahead(p, c, d1, 1), ahead(p, c, d2, -1));
    if (wedge == Test::Out) return Test::Out;
    const long double l1 = std::hypot((long double)d1.x, (long double)d1.y);
    const long double l2 = std::hypot((long double)d2.x, (long double)d2.y);
    const long double cosine = ((long double)d1.x * d2.x + (long double)d1.y * d2.y) / (l1 * l2);
    const long double limit = pen.limit;
    const long double ratio = (1 + cosine) / 2 * limit * limit;  // at least 1: the miter stays
    if (pen.join == PS_JOIN_MITER && std::fabs(ratio - 1) < 1e-12L) return Test::Unsure;
    if (pen.join == PS_JOIN_MITER && ratio > 1)
        return both(wedge, both(withinSide(p, c, d1, pen.width, side), withinSide(p, c, d2, pen.width, side)));
    // The chord: 2u|d2| + 2v|d1| - w(|d1||d2| + o1.o2) <= 0.
    const Point o1{side * -d1.y, side * d1.x}, o2{side * -d2.y, side * d2.x};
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
    const long double f = 2 * (long double)u * l2 + 2 * (long double)v * l1 - pen.width * (l1 * l2 + (long double)g);
    const long double scale = 2 * std::fabs((long double)u) * l2 + 2 * std::fabs((long double)v) * l1 +
                              pen.width * (l1 * l2 + std::fabs((long double)g));
    if (std::fabs(f) <= scale * 1e-12L) return Test::Unsure;
    return both(wedge, f < 0 ? Test::In : Test::Out);
}

struct Figure {
    std::vector<POINT> points;
    bool closed;
    Pen pen;

    std::string describe() const {
        std::ostringstream s;
        for (const POINT& p : points) s << "(" << p.x << "," << p.y << ") ";
        s << "width " << pen.width << ", cap " << std::hex << pen.cap << ", join " << pen.join << std::dec
          << (closed ? ", closed" : ", open") << ", limit " << pen.limit;
        return s.str();
    }
};

// The pixel's answer for the whole stroke.
Test oracle(const Figure& f, Point p) {
    std::vector<Point> c;
    for (const POINT& q : f.points)
        if (c.empty() || q.x != c.back().x || q.y != c.back().y) c.push_back({q.x, q.y});
    while (f.closed && c.size() > 1 && c.back().x == c.front().x && c.back().y == c.front().y) c.pop_back();
    const Pen& pen = f.pen;
    if (c.size() == 1) {
        const bool round = f.closed ? pen.join == PS_JOIN_ROUND : pen.cap == PS_ENDCAP_ROUND;
        if (round) return inDisc(p, c[0], pen.width);
        if (f.closed || pen.cap != PS_ENDCAP_SQUARE) return Test::Out;
        // An upright square: pixel centres in [c - w/2, c + w/2).
        auto within = [&](std::int64_t v, std::int64_t centre) { return 2 * (v - centre) >= -pen.width && 2 * (v - centre) < pen.width; };
        return within(p.x, c[0].x) && within(p.y, c[0].y) ? Test::In : Test::Out;
    }
    const std::size_t n = c.size(), segments = f.closed ? n : n - 1;
    bool unsure = false;
    auto count = [&](Test t) {
        if (t == Test::In) return true;
        unsure = unsure || t == Test::Unsure;
        return false;
    };
    auto dir = [&](std::size_t i) { return Point{c[(i + 1) % n].x - c[i].x, c[(i + 1) % n].y - c[i].y}; };
    for (std::size_t i = 0; i < segments; ++i)
        if (count(inBand(p, c[i], c[(i + 1) % n], pen.width))) return Test::In;
    for (std::size_t i = f.closed ? 0 : 1; i < (f.closed ? n : n - 1); ++i)
        if (count(inJoin(p, c[i], dir((i + n - 1) % n), dir(i), pen))) return Test::In;
    if (!f.closed) {
        const Point first = dir(0), last = dir(n - 2);
        if (pen.cap == PS_ENDCAP_ROUND) {
            if (count(inHalfDisc(p, c[0], pen.width, {-first.x, -first.y}))) return Test::In;
            if (count(inHalfDisc(p, c[n - 1], pen.width, last))) return Test::In;
        } else if (pen.cap == PS_ENDCAP_SQUARE) {
            if (count(inSquareCap(p, c[0], c[1], pen.width, true))) return Test::In;
            if (count(inSquareCap(p, c[n - 2], c[n - 1], pen.width, false))) return Test::In;
        }
    }
    return unsure ? Test::Unsure : Test::Out;
}

class Figures {
public:
    explicit Figures(unsigned seed) : random_(seed) {}

    // A figure of `fewest` to `most` points.
    Figure next(int fewest = 2, int most = 8) {
        Figure f;
        const int count = int(whole(fewest, most));
        for (int i = 0; i < count; ++i) {
            POINT p{LONG(whole(-24, kWidth + 24)), LONG(whole(-24, kHeight + 24))};
            const int kind = int(whole(0, 19));
            if (kind == 0 && i > 0) p = f.points.back();                    // a repeated point
            else if (kind == 1 && i > 1) p = f.points[std::size_t(i - 2)];  // a reversal
            else if (kind == 2 && i > 1) {                                  // a sharp turn
                p = f.points[std::size_t(i - 2)];
                p.x += LONG(whole(-2, 2)), p.y += LONG(whole(-2, 2));
            } else if (kind == 3) {                                         // far off the bitmap
                p = {LONG(whole(-100000, 100000)), LONG(whole(-100000, 100000))};
            }
            f.points.push_back(p);
        }
        f.closed = whole(0, 1) == 1;
        const std::int64_t widths[] = {1, 2, 3, 4, 5, 8, 9, 16, 17, 24, 33, 64};
        f.pen.width = whole(0, 2) == 0 ? whole(1, 64) : widths[whole(0, 11)];
        const DWORD caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
        const DWORD joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
        f.pen.cap = caps[whole(0, 2)];
        f.pen.join = joins[whole(0, 2)];
        const float limits[] = {1.0f, 1.25f, 1.5f, 2.0f, 4.0f, 10.0f, 1000.0f};
        f.pen.limit = limits[whole(0, 6)];
        return f;
    }

private:
    std::int64_t whole(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }
    std::mt19937 random_;
};

// Pixels are compared one by one; a failure names the first that differs.
void expectAgreement(const Figure& f, int width = kWidth, int height = kHeight) {
    Surface s(width, height);
    SetMiterLimit(s.dc(), f.pen.limit, nullptr);
    SelectObject(s.dc(), GetStockObject(NULL_BRUSH));
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | f.pen.cap | f.pen.join, DWORD(f.pen.width), &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(s.dc(), pen);
    if (f.closed) Polygon(s.dc(), f.points.data(), int(f.points.size()));
    else Polyline(s.dc(), f.points.data(), int(f.points.size()));
    SelectObject(s.dc(), old);
    DeleteObject(pen);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Test want = oracle(f, {x, y});
            if (want == Test::Unsure || (want == Test::In) == s.painted(x, y)) continue;
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << (s.painted(x, y) ? "painted" : "blank")
                          << " for " << f.describe();
            return;
        }
    }
}

TEST(StrokeOracle, EveryPixelOfRandomFiguresIsWhereTheGeometrySaysItIs) {
    Figures figures(20261221);
    for (int i = 0; i < 3000 && !HasFailure(); ++i) expectAgreement(figures.next());
}

// Figures of many pieces: rows that meet more than a few at once, and
// figures of more pieces than are painted together, swept in batches.
// Three times larger, so that spans cross the words of 64 pixels that rows
// are marked in.
TEST(StrokeOracle, LongFiguresAreWhereTheGeometrySaysTheyAre) {
    Figures figures(1221);
    for (int i = 0; i < 60 && !HasFailure(); ++i) {
        Figure f = figures.next(20, 60);
        for (POINT& p : f.points) p.x *= 3, p.y *= 3;
        f.pen.width *= 3;
        expectAgreement(f, 3 * kWidth, 3 * kHeight);
    }
    for (int i = 0; i < 2 && !HasFailure(); ++i) expectAgreement(figures.next(2500, 2600));
}

// The faults this layer once had, each as its figure.
TEST(StrokeOracle, KnownFaultsAreGone) {
    const Figure faults[] = {
        {{{50, 50}, {52, 50}, {100, 50}}, false, {16, PS_ENDCAP_FLAT, PS_JOIN_ROUND, 10.0f}},
        {{{99, 87}, {75, 75}, {77, 64}}, false, {64, PS_ENDCAP_FLAT, PS_JOIN_MITER, 1.25f}},
        {{{-100000, 1}, {75, 0}}, false, {3, PS_ENDCAP_ROUND, PS_JOIN_ROUND, 10.0f}},
        {{{54, 125}, {96, -19}}, true, {4, PS_ENDCAP_FLAT, PS_JOIN_BEVEL, 10.0f}},
    };
    for (const Figure& f : faults) expectAgreement(f, 128, 128);
}

// Turns mirrored across a column, as at the top of a zigzag or the apex of
// the program's triangle, have a chord along a row: pixels on either side of
// the row where it lies, and on it, go where the geometry says.
TEST(StrokeOracle, BevelsAlongARowAreExact) {
    for (std::int64_t dx : {1, 3, 7, 33, 50}) {
        for (std::int64_t dy : {-90, -40, -5, 5, 40, 90}) {
            for (std::int64_t width : {1, 2, 4, 9, 16, 33, 64}) {
                const LONG cx = 64, cy = dy > 0 ? 20 : 108;
                const Figure f{{{LONG(cx - dx), LONG(cy + dy)}, {cx, cy}, {LONG(cx + dx), LONG(cy + dy)}},
                               false,
                               {width, PS_ENDCAP_FLAT, PS_JOIN_BEVEL, 10.0f}};
                expectAgreement(f, 128, 128);
                if (HasFailure()) return;
            }
        }
    }
}

// A bevel's chord meets its outer corners exactly, however long the
// segments: with directions of whole lengths the corners are whole pixels,
// and lie on the chord; one pixel further out they do not. Large segments
// take the chord past 128-bit arithmetic.
TEST(BevelChord, ItsEndsLieOnItAtEveryScale) {
    for (std::int64_t scale : {1, 1000, 10000000}) {
        SCOPED_TRACE(scale);
        // d1 = (3, 4) * 10 * scale turning to d2 = (-4, 3) * 10 * scale; pen
        // width 10, so each outer corner is 5 from the corner (40, 40).
        const std::int64_t k = 10 * scale;
        const int side = -1;  // the turn is to the right, in rows that grow downwards
        const gdi::BevelChord chord{40, 40, side * -4 * k, side * 3 * k, side * -3 * k, side * -4 * k, 10};
        const Point ends[] = {{40 + 4, 40 - 3}, {40 + 3, 40 + 4}};
        for (const Point& end : ends) {
            EXPECT_EQ(gdi::chordSide(chord, end.x, end.y), 0) << end.x << ", " << end.y;
        }
        EXPECT_LT(gdi::chordSide(chord, 40, 40), 0) << "the corner is inside";
        EXPECT_GT(gdi::chordSide(chord, 40 + 5, 40), 0) << "further out is not";
        EXPECT_LT(gdi::chordSide(chord, 40 + 3, 40), 0);
    }
}

}  // namespace
