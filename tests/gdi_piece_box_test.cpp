// Each piece's box (piece_box.h) against the geometry of its piece, pixel
// by pixel (support/stroke_oracle.h).
#include "gdi/stroke/piece_box.h"
#include "support/stroke_oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>

using namespace testing_support::oracle;

namespace {

// The box each piece of a stroke is given before it is built holds every
// pixel the geometry puts in that piece: a piece whose box lies where the
// figure is already painted is dropped, so a box one pixel short would
// lose pixels. Each kind of piece is tried at random, and along the axes
// with odd widths, where its corners lie on half pixels: there each side
// of its box is its pixels' own extent for some case, so that a margin one
// pixel short fails here.
class PieceBoxes : public testing::Test {
protected:
    // The sides of each kind's boxes that some pixel of its piece reached:
    // left, top, right, bottom.
    using Reached = std::array<bool, 4>;

    // Every pixel within `margin` of the box that `in` puts in the piece
    // lies in the box; records the sides its pixels reach.
    template <class In>
    void expectHeld(const std::string& what, const gdi::Box& box, In in, Reached& reached) {
        const std::int64_t margin = 4;
        for (std::int64_t y = box.y0 - margin; y < box.y1 + margin; ++y) {
            for (std::int64_t x = box.x0 - margin; x < box.x1 + margin; ++x) {
                if (in(Point{x, y}) != Answer::In) continue;
                if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") lies outside its box [" << box.x0
                                  << ", " << box.x1 << ") x [" << box.y0 << ", " << box.y1 << ")";
                    return;
                }
                reached[0] = reached[0] || x == box.x0, reached[1] = reached[1] || y == box.y0;
                reached[2] = reached[2] || x == box.x1 - 1, reached[3] = reached[3] || y == box.y1 - 1;
            }
        }
    }

    static gdi::Unit unit(Point d) {
        const double length = std::sqrt(double(d.x) * double(d.x) + double(d.y) * double(d.y));  // as the stroker has it
        return {double(d.x) / length, double(d.y) / length};
    }

    // The pieces of a segment from a to b and a turn at b on to c.
    void expectPiecesHeld(Point a, Point b, Point c, std::int64_t width, float limit) {
        std::ostringstream where;
        where << "(" << a.x << "," << a.y << ") (" << b.x << "," << b.y << ") (" << c.x << "," << c.y << ") width "
              << width;
        const std::string what = where.str();
        const Point d1{b.x - a.x, b.y - a.y}, d2{c.x - b.x, c.y - b.y};
        const POINT pa{LONG(a.x), LONG(a.y)}, pb{LONG(b.x), LONG(b.y)};
        const gdi::Unit u = unit(d1);
        expectHeld("band " + what, gdi::bandBox(pa, d1.x, d1.y, u, width),
                   [&](Point p) { return inBand(p, a, b, width); }, reached_["band"]);
        expectHeld("square cap " + what, gdi::squareCapBox(pb, u, width),
                   [&](Point p) { return inSquareCap(p, a, b, width, false); }, reached_["square cap"]);
        expectHeld("disc " + what, gdi::discBox(pb, width), [&](Point p) { return inDisc(p, b, width); },
                   reached_["disc"]);
        const Int128 cross = Int128(d1.x) * d2.y - Int128(d1.y) * d2.x;
        if (cross == 0) return;
        const int side = cross > 0 ? -1 : 1;
        const gdi::Unit v = unit(d2), o1{-side * u.y, side * u.x}, o2{-side * v.y, side * v.x};
        expectHeld("bevel " + what, gdi::bevelBox(pb, o1, o2, width),
                   [&](Point p) { return inJoin(p, b, d1, d2, {width, PS_ENDCAP_FLAT, PS_JOIN_BEVEL, limit}); },
                   reached_["bevel"]);
        expectHeld("miter " + what, gdi::miterBox(pb, o1, o2, width),
                   [&](Point p) { return inJoin(p, b, d1, d2, {width, PS_ENDCAP_FLAT, PS_JOIN_MITER, limit}); },
                   reached_["miter"]);
    }

    std::map<std::string, Reached> reached_;
};

TEST_F(PieceBoxes, HoldEveryPixelOfTheirPiece) {
    std::mt19937 random(20261222);
    auto whole = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(random); };
    for (int i = 0; i < 600 && !HasFailure(); ++i) {
        const Point a{whole(-12, 12), whole(-12, 12)}, b{whole(-12, 12), whole(-12, 12)}, c{whole(-12, 12), whole(-12, 12)};
        if ((a.x == b.x && a.y == b.y) || (b.x == c.x && b.y == c.y)) continue;
        expectPiecesHeld(a, b, c, whole(1, 24), i % 2 ? 10.0f : 1000.0f);
    }
}

TEST_F(PieceBoxes, AreTheirPiecesExtentAlongTheAxes) {
    const Point directions[] = {{24, 0}, {0, 24}, {-24, 0}, {0, -24}};
    for (std::int64_t width : {1, 3, 15, 33}) {
        for (const Point& d1 : directions) {
            for (const Point& d2 : directions) {
                const Point a{0, 0}, b{d1.x, d1.y}, c{b.x + d2.x, b.y + d2.y};
                if (c.x != a.x || c.y != a.y) expectPiecesHeld(a, b, c, width, 10.0f);
            }
        }
    }
    for (const auto& [kind, sides] : reached_) {
        EXPECT_TRUE(sides[0] && sides[1] && sides[2] && sides[3])
            << kind << ": some side of its boxes is never its pixels' extent (left, top, right, bottom: " << sides[0]
            << sides[1] << sides[2] << sides[3] << ")";
    }
}

}  // namespace
