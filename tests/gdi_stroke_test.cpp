// What a geometric pen paints: caps, joins, the miter limit, overlaps and
// thin lines, checked pixel by pixel on small bitmaps.
#include "support/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

using testing_support::Surface;

namespace {

// The columns painted in row y, as [first, end), or {0, 0} for none. Rows of
// these fixtures are always one run.
struct Span {
    int first;
    int end;
    bool operator==(const Span&) const = default;
};
Span spanOf(const Surface& s, int y) {
    int first = -1, end = 0;
    for (int x = 0; x < s.width(); ++x) {
        if (!s.painted(x, y)) continue;
        if (first < 0) first = x;
        end = x + 1;
    }
    return first < 0 ? Span{0, 0} : Span{first, end};
}

// Unpainted pixels that cannot be reached from the border: holes.
int enclosedUnpainted(const Surface& s) {
    std::vector<char> seen(std::size_t(s.width()) * s.height(), 0);
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return;
        char& v = seen[std::size_t(y) * s.width() + x];
        if (v || s.painted(x, y)) return;
        v = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < s.width(); ++x) visit(x, 0), visit(x, s.height() - 1);
    for (int y = 0; y < s.height(); ++y) visit(0, y), visit(s.width() - 1, y);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
    }
    int holes = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) holes += !s.painted(x, y) && !seen[std::size_t(y) * s.width() + x];
    return holes;
}

std::ostream& operator<<(std::ostream& os, const Span& r) { return os << "[" << r.first << ", " << r.end << ")"; }

}  // namespace

// A horizontal line from (20, 20) to (60, 20), 10 wide: the caps decide where
// it ends. Flat stops at the points, square goes half the width further, and
// round adds half discs: full length on the centre row, shorter off it.
struct CapCase {
    const char* name;
    DWORD cap;
    Span centreRow;  // row 20
    Span nearEdge;   // row 16, four rows above the centre
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }
class CapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(CapTest, EndsOfAHorizontalLine) {
    const CapCase& c = GetParam();
    Surface s(80, 40);
    ASSERT_TRUE(s.stroke({{20, 20}, {60, 20}}, false, c.cap, 10));
    EXPECT_EQ(spanOf(s, 20), c.centreRow) << s.picture();
    EXPECT_EQ(spanOf(s, 16), c.nearEdge) << s.picture();
    // The body is exactly 10 rows: 15 to 24.
    EXPECT_EQ(spanOf(s, 14), (Span{0, 0}));
    EXPECT_NE(spanOf(s, 15), (Span{0, 0}));
    EXPECT_NE(spanOf(s, 24), (Span{0, 0}));
    EXPECT_EQ(spanOf(s, 25), (Span{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Caps, CapTest,
    ::testing::Values(CapCase{"flat", PS_ENDCAP_FLAT, {20, 60}, {20, 60}},
                      CapCase{"square", PS_ENDCAP_SQUARE, {15, 65}, {15, 65}},
                      // Row 16 is 4 above the centre: the cap's chord there is 3 each way.
                      CapCase{"round", PS_ENDCAP_ROUND, {15, 65}, {17, 63}}),
    [](const auto& info) { return std::string(info.param.name); });

// The round cap is exactly the half disc beyond the end point: pixels within
// the radius of (60, 20), on or right of x = 60, and nothing else past it.
TEST(Caps, RoundCapIsExactlyAHalfDisc) {
    Surface s(80, 40);
    ASSERT_TRUE(s.stroke({{20, 20}, {60, 20}}, false, PS_ENDCAP_ROUND, 10));
    for (int y = 0; y < 40; ++y) {
        for (int x = 60; x < 80; ++x) {
            int d2 = (x - 60) * (x - 60) + (y - 20) * (y - 20);
            // Strictly inside, or on the circle where the disc lies below (top-left rule).
            bool inside = d2 < 25 || (d2 == 25 && y < 20 && x == 60);
            EXPECT_EQ(s.painted(x, y), inside) << "pixel " << x << "," << y << "\n" << s.picture();
        }
    }
}

// An L turning at (60, 60), 10 wide. The outer corner is the lower right:
// miter fills the square corner, bevel cuts it along the diagonal, round
// rounds it with the radius 5.
struct JoinCase {
    const char* name;
    DWORD join;
    float miterLimit;
    bool corner64;  // (64, 64): only a miter reaches it
    bool corner63;  // (63, 63): inside the round corner, outside the bevel
    bool corner62;  // (62, 62): every join covers it
};
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }
class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, OuterCornerOfARightAngle) {
    const JoinCase& c = GetParam();
    Surface s(80, 80);
    ASSERT_TRUE(SetMiterLimit(s.dc(), c.miterLimit, nullptr));
    ASSERT_TRUE(s.stroke({{20, 60}, {60, 60}, {60, 20}}, false, PS_ENDCAP_FLAT | c.join, 10));
    EXPECT_EQ(s.painted(64, 64), c.corner64) << s.picture();
    EXPECT_EQ(s.painted(63, 63), c.corner63) << s.picture();
    EXPECT_EQ(s.painted(62, 62), c.corner62) << s.picture();
    // Nothing reaches past the pen's half width on either outer side.
    EXPECT_FALSE(s.painted(65, 60));
    EXPECT_FALSE(s.painted(60, 65));
}

INSTANTIATE_TEST_SUITE_P(
    Joins, JoinTest,
    ::testing::Values(JoinCase{"miter", PS_JOIN_MITER, 10.0f, true, true, true},
                      JoinCase{"bevel", PS_JOIN_BEVEL, 10.0f, false, false, true},
                      JoinCase{"round", PS_JOIN_ROUND, 10.0f, false, true, true},
                      // A right angle's miter is sqrt(2) times the width: over a limit of 1.2.
                      JoinCase{"miterOverLimit", PS_JOIN_MITER, 1.2f, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A sharp turn: the miter ratio is about 16, past the default limit of 10.
TEST(Joins, SharpMiterFallsBackToBevelUntilTheLimitAllowsIt) {
    const POINT path[] = {{10, 50}, {90, 50}, {10, 40}};
    auto reach = [&](float limit) {
        Surface s(200, 100);
        SetMiterLimit(s.dc(), limit, nullptr);
        LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 10, &brush, 0, nullptr);
        DeleteObject(SelectObject(s.dc(), pen));
        Polyline(s.dc(), path, 3);
        DeleteObject(pen);
        int right = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (s.painted(x, y)) right = std::max(right, x);
        return right;
    };
    EXPECT_LT(reach(10.0f), 97);  // the bevel stays within the half width of the corner
    // The miter tip lies about 8 x 10 = 80 past the corner's centre line.
    EXPECT_GT(reach(20.0f), 160);
}

// A closed figure joins at every corner, the one where it closes included:
// starting the triangle at any corner paints the same pixels.
TEST(Joins, EveryCornerOfAPolygonIsJoinedWhereverItStarts) {
    const POINT a{80, 30}, b{130, 130}, c{30, 130};
    for (DWORD join : {PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND}) {
        Surface fromA(160, 160), fromB(160, 160), fromC(160, 160);
        fromA.stroke({a, b, c}, true, join, 16);
        fromB.stroke({b, c, a}, true, join, 16);
        fromC.stroke({c, a, b}, true, join, 16);
        EXPECT_EQ(fromA.pixels(), fromB.pixels()) << "join " << join;
        EXPECT_EQ(fromA.pixels(), fromC.pixels()) << "join " << join;
    }
    Surface miter(160, 160);
    miter.stroke({a, b, c}, true, PS_JOIN_MITER, 16);
    EXPECT_TRUE(miter.painted(80, 13));  // tip about 17.9 above the apex, where it closes
    EXPECT_FALSE(miter.painted(80, 11));
}

// Pieces that overlap never cancel: a full reversal, a zigzag narrower than
// the pen, and repeated points all leave solid strokes.
TEST(Overlap, SelfOverlappingStrokesHaveNoHoles) {
    for (DWORD join : {PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND}) {
        Surface reversal(100, 100);
        reversal.stroke({{20, 50}, {80, 50}, {20, 50}}, false, PS_ENDCAP_FLAT | join, 10);
        for (int y = 45; y < 55; ++y)
            for (int x = 20; x < 80; ++x) ASSERT_TRUE(reversal.painted(x, y)) << x << "," << y;

        Surface zigzag(100, 100);
        zigzag.stroke({{50, 50}, {53, 50}, {50, 53}, {53, 53}, {53, 53}, {50, 50}}, true, join, 20);
        EXPECT_EQ(enclosedUnpainted(zigzag), 0) << zigzag.picture();
        EXPECT_TRUE(zigzag.painted(51, 51) && zigzag.painted(51, 42) && zigzag.painted(51, 60));
    }
    // The same figure stroked with each point doubled is the same stroke.
    Surface once(160, 160), doubled(160, 160);
    once.stroke({{80, 30}, {130, 130}, {30, 130}}, false, PS_JOIN_MITER, 16);
    doubled.stroke({{80, 30}, {80, 30}, {130, 130}, {130, 130}, {30, 130}, {30, 130}}, false, PS_JOIN_MITER, 16);
    EXPECT_EQ(once.pixels(), doubled.pixels());
}

// A width-1 geometric pen is a 1-wide outline with caps and joins, so a line
// at any slope is unbroken: every step along its main axis has a pixel, and
// never more than two.
TEST(ThinPen, WidthOneLeavesNoGapsAtAnySlope) {
    const POINT ends[] = {{40, 0}, {40, 1}, {40, 13}, {40, 20}, {40, 40}, {20, 40}, {13, 40},
                          {1, 40}, {0, 40}, {-40, 17}, {-31, -40}, {17, -40}};
    for (POINT d : ends) {
        Surface s(100, 100);
        s.stroke({{50, 50}, {50 + d.x, 50 + d.y}}, false, PS_ENDCAP_FLAT, 1);
        bool xMajor = std::abs(d.x) >= std::abs(d.y);
        int steps = xMajor ? std::abs(d.x) : std::abs(d.y);
        for (int i = 1; i < steps; ++i) {
            int line = 50 + (xMajor ? (d.x > 0 ? i : -i) : (d.y > 0 ? i : -i));
            int n = 0;
            for (int j = 0; j < 100; ++j) n += xMajor ? s.painted(line, j) : s.painted(j, line);
            EXPECT_GE(n, 1) << "gap at step " << i << " towards " << d.x << "," << d.y << "\n" << s.picture();
            EXPECT_LE(n, 2) << "step " << i << " towards " << d.x << "," << d.y;
        }
    }
}

// Width 1 stays geometric: its caps still show. Flat ends at the point,
// square and round take in the end pixel.
TEST(ThinPen, WidthOneKeepsItsCaps) {
    Surface flat(40, 10), square(40, 10), round(40, 10);
    flat.stroke({{10, 5}, {30, 5}}, false, PS_ENDCAP_FLAT, 1);
    square.stroke({{10, 5}, {30, 5}}, false, PS_ENDCAP_SQUARE, 1);
    round.stroke({{10, 5}, {30, 5}}, false, PS_ENDCAP_ROUND, 1);
    EXPECT_EQ(spanOf(flat, 5), (Span{10, 30}));
    EXPECT_EQ(spanOf(square, 5), (Span{10, 31}));
    EXPECT_EQ(spanOf(round, 5), (Span{10, 31}));
    EXPECT_EQ(flat.paintedCount(), 20);
}

// A round join is a disc at every inner point, also where the figure goes
// straight on: (47, 44) is 61 from the join (52, 50), less than 8 squared,
// and left of where the flat start ends the body.
TEST(Joins, RoundJoinIsADiscWhereTheFigureGoesStraightOn) {
    Surface s(120, 80);
    s.stroke({{50, 50}, {52, 50}, {100, 50}}, false, PS_ENDCAP_FLAT | PS_JOIN_ROUND, 16);
    EXPECT_TRUE(s.painted(47, 44));
    EXPECT_FALSE(s.painted(46, 44)) << "(46, 44) is 72 from the join";
}

// A miter exactly as long as the limit allows is kept; with a limit a hair
// smaller it falls back to bevel. Each turn here has cos^2(turn / 2) equal
// to 1 / limit^2, exactly.
struct LimitCase {
    const char* name;
    float limit;
    std::vector<POINT> path;
    DWORD width;
};

std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.name; }

class MiterLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MiterLimitTest, AMiterExactlyAtTheLimitIsKept) {
    const LimitCase& c = GetParam();
    auto drawn = [&](float limit) {
        auto s = std::make_unique<Surface>(400, 300);
        SetMiterLimit(s->dc(), limit, nullptr);
        LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, c.width, &brush, 0, nullptr);
        DeleteObject(SelectObject(s->dc(), pen));
        Polyline(s->dc(), c.path.data(), int(c.path.size()));
        DeleteObject(pen);
        return s;
    };
    const auto atLimit = drawn(c.limit), roomy = drawn(c.limit * 2), below = drawn(std::nextafter(c.limit, 0.0f));
    EXPECT_EQ(atLimit->pixels(), roomy->pixels()) << "at the limit the miter stays";
    EXPECT_NE(atLimit->pixels(), below->pixels()) << "just below it, the bevel";
    EXPECT_GT(atLimit->paintedCount(), below->paintedCount());
}

INSTANTIATE_TEST_SUITE_P(
    Joins, MiterLimitTest,
    ::testing::Values(LimitCase{"fiveQuarters", 1.25f, {{99, 87}, {75, 75}, {77, 64}}, 64},
                      LimitCase{"seventeenEighths", 2.125f, {{10, 30}, {300, 30}, {139, 270}}, 20},
                      LimitCase{"sixtyFiveSixteenths", 4.0625f, {{10, 30}, {200, 30}, {-3513, 2046}}, 12}),
    [](const auto& info) { return std::string(info.param.name); });
