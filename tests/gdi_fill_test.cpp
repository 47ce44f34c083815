// Polygon fills, the pixel rule, cosmetic lines, and drawing that must stay
// safe whatever the numbers.
#include "support/alternate_rule.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using testing_support::insideByAlternateRule;
using testing_support::pixelOf;
using testing_support::Surface;

namespace {

// Fills with the given brush and no visible outline (a geometric pen of
// width 0 paints nothing).
void fill(Surface& s, std::initializer_list<POINT> points, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldBrush = SelectObject(s.dc(), brush);
    s.stroke(points, true, 0, 0);
    SelectObject(s.dc(), oldBrush);
    DeleteObject(brush);
}

void fill(Surface& s, const std::vector<POINT>& points, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldBrush = SelectObject(s.dc(), brush);
    LOGBRUSH ink{BS_SOLID, color, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC, 0, &ink, 0, nullptr);
    HGDIOBJ oldPen = SelectObject(s.dc(), pen);
    Polygon(s.dc(), points.data(), int(points.size()));
    SelectObject(s.dc(), oldPen);
    SelectObject(s.dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Random polygons of the kinds fills meet: a few points, many points that
// cross each other everywhere, stars, combs, points far off the bitmap.
class Polygons {
public:
    explicit Polygons(unsigned seed) : random_(seed) {}

    std::vector<POINT> next(int kind) {
        std::vector<POINT> points;
        switch (kind) {
            case 0: points = scattered(int(uniform(3, 8)), -10, 74); break;
            case 1: points = scattered(int(uniform(3, 8)), -100000, 100000); break;
            case 2: points = scattered(int(uniform(20, 400)), -5, 69); break;
            case 3: {  // a star of n points, each joined to the nearly opposite one
                const int n = 2 * int(uniform(2, 150)) + 1;
                const double cx = double(uniform(0, 64)), cy = double(uniform(0, 48)), r = double(uniform(5, 60));
                for (int i = 0; i < n; ++i) {
                    const double angle = 2 * 3.141592653589793 * double((std::int64_t(i) * ((n - 1) / 2)) % n) / n;
                    points.push_back({LONG(std::lround(cx + r * std::cos(angle))), LONG(std::lround(cy + r * std::sin(angle)))});
                }
                break;
            }
            default: {  // a comb, its teeth reaching past the bitmap or not
                const int teeth = int(uniform(2, 200));
                const LONG low = LONG(uniform(-20, 20)), high = LONG(uniform(30, 70));
                for (int i = 0; i < teeth; ++i) points.push_back({LONG(-3 + 70 * i / teeth), i % 2 ? low : high});
                points.push_back({67, 60});
                points.push_back({-3, 60});
            }
        }
        return points;
    }

private:
    std::vector<POINT> scattered(int n, std::int64_t lo, std::int64_t hi) {
        std::vector<POINT> points;
        for (int i = 0; i < n; ++i) points.push_back({LONG(uniform(lo, hi)), LONG(uniform(lo, hi))});
        return points;
    }
    std::int64_t uniform(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }
    std::mt19937 random_;
};

}  // namespace

// Every pixel of a fill is where the alternate rule puts it, whether the
// polygon has a few edges to a row or hundreds that cross each other.
TEST(Fill, EveryPixelOfRandomPolygonsFollowsTheAlternateRule) {
    const COLORREF blue = RGB(0, 0, 255);
    Polygons polygons(20261221);
    for (int kind = 0; kind < 5; ++kind) {
        for (int figure = 0; figure < 120; ++figure) {
            const std::vector<POINT> points = polygons.next(kind);
            Surface s(64, 48);
            fill(s, points, blue);
            int wrong = 0;
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x) wrong += s.painted(x, y) != insideByAlternateRule(points, x, y);
            ASSERT_EQ(wrong, 0) << "kind " << kind << ", figure " << figure << ", " << points.size() << " points\n"
                                << s.picture();
        }
    }
}

TEST(Fill, SolidBrushPaintsTheInsideAndHollowLeavesIt) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 170, 85);
    Surface solid(50, 50), hollow(50, 50);
    HBRUSH brush = CreateSolidBrush(red);
    SelectObject(solid.dc(), brush);
    SelectObject(hollow.dc(), GetStockObject(NULL_BRUSH));
    DeleteObject(brush);
    solid.stroke({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true, PS_JOIN_MITER, 4, green);
    hollow.stroke({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true, PS_JOIN_MITER, 4, green);
    // Inside the outline's inner edge (12..37): brush colour, or untouched.
    EXPECT_EQ(solid.count(pixelOf(red)), 26 * 26);
    EXPECT_EQ(solid.at(25, 25), pixelOf(red));
    EXPECT_EQ(hollow.at(25, 25), testing_support::kWhite);
    // The outline is the same either way: 34 x 34 outside, 26 x 26 inside.
    EXPECT_EQ(solid.count(pixelOf(green)), 34 * 34 - 26 * 26);
    EXPECT_EQ(hollow.count(pixelOf(green)), 34 * 34 - 26 * 26);
}

// The alternate rule: the star's centre is crossed twice on the way out.
TEST(Fill, AlternateRuleLeavesTheCentreOfAStarEmpty) {
    Surface s(100, 100);
    fill(s, {{50, 5}, {79, 95}, {3, 39}, {97, 39}, {21, 95}}, RGB(0, 0, 255));
    EXPECT_FALSE(s.painted(50, 55)) << s.picture();
    EXPECT_TRUE(s.painted(50, 20));  // a point of the star
    EXPECT_TRUE(s.painted(15, 42));
}

// Areas that share an edge split its pixels between them: none twice, none
// left out. An area n pixels wide covers exactly n pixels across.
TEST(PixelRule, AreasSharingAnEdgeCoverEachPixelOnce) {
    Surface left(40, 40), right(40, 40), both(40, 40);
    fill(left, {{0, 0}, {40, 0}, {0, 40}}, RGB(255, 0, 0));
    fill(right, {{40, 0}, {40, 40}, {0, 40}}, RGB(0, 0, 255));
    fill(both, {{0, 0}, {40, 0}, {0, 40}}, RGB(255, 0, 0));
    fill(both, {{40, 0}, {40, 40}, {0, 40}}, RGB(0, 0, 255));
    EXPECT_EQ(left.paintedCount() + right.paintedCount(), 40 * 40);
    EXPECT_EQ(both.paintedCount(), 40 * 40);

    Surface square(20, 20);
    fill(square, {{5, 5}, {15, 5}, {15, 12}, {5, 12}}, RGB(0, 0, 0));
    EXPECT_EQ(square.paintedCount(), 10 * 7);
    EXPECT_TRUE(square.painted(5, 5));     // top-left corner: in
    EXPECT_FALSE(square.painted(15, 5));   // right edge: out
    EXPECT_FALSE(square.painted(5, 12));   // bottom edge: out
}

// Cosmetic pens (the stock black pen) draw 1-pixel lines without their last
// point; a polygon's closing line ends where the first began.
TEST(Cosmetic, LinesLeaveOutTheirLastPointAndPolygonsClose) {
    Surface line(30, 30);
    const POINT open[] = {{5, 5}, {20, 5}, {20, 20}};
    ASSERT_TRUE(Polyline(line.dc(), open, 3));
    EXPECT_EQ(line.paintedCount(), 15 + 15);
    EXPECT_TRUE(line.painted(20, 5));
    EXPECT_FALSE(line.painted(20, 20));

    Surface box(30, 30);
    SelectObject(box.dc(), GetStockObject(NULL_BRUSH));
    const POINT square[] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}};
    ASSERT_TRUE(Polygon(box.dc(), square, 4));
    EXPECT_EQ(box.paintedCount(), 4 * 15);
    EXPECT_TRUE(box.painted(5, 5) && box.painted(20, 20) && box.painted(5, 20));

    Surface diagonal(30, 30);
    const POINT slope[] = {{2, 3}, {27, 13}};
    Polyline(diagonal.dc(), slope, 2);
    EXPECT_EQ(diagonal.paintedCount(), 25) << "one pixel per column";
}

// A cosmetic line clipped to the bitmap paints there what it paints on a
// bitmap that holds it whole: lines in every direction, crossing every side
// or none, starting or ending off the bitmap.
TEST(Cosmetic, ClippedLinesPaintWhatWholeOnesDo) {
    constexpr int kSide = 16, kMargin = 12, kWhole = kSide + 2 * kMargin;
    std::mt19937 random(31);
    std::uniform_int_distribution<LONG> coordinate(-kMargin, kSide + kMargin - 1);
    for (int i = 0; i < 2000; ++i) {
        const POINT line[] = {{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}};
        const POINT moved[] = {{line[0].x + kMargin, line[0].y + kMargin}, {line[1].x + kMargin, line[1].y + kMargin}};
        Surface clipped(kSide, kSide), whole(kWhole, kWhole);
        Polyline(clipped.dc(), line, 2);
        Polyline(whole.dc(), moved, 2);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                ASSERT_EQ(clipped.painted(x, y), whole.painted(x + kMargin, y + kMargin))
                    << "pixel (" << x << ", " << y << ") of the line from (" << line[0].x << ", " << line[0].y
                    << ") to (" << line[1].x << ", " << line[1].y << ")";
    }
}

TEST(Drawing, FewerThanTwoPointsDrawNothing) {
    Surface s(10, 10);
    const POINT one[] = {{5, 5}};
    EXPECT_FALSE(Polygon(s.dc(), one, 1));
    EXPECT_FALSE(Polyline(s.dc(), one, 1));
    EXPECT_FALSE(Polyline(s.dc(), one, -1));
    EXPECT_FALSE(Polyline(s.dc(), nullptr, 2));
    EXPECT_EQ(s.paintedCount(), 0);
}

// Extreme coordinates and widths are clipped, not overflowed: the results
// are what the geometry says, and come at once.
TEST(Drawing, ExtremeCoordinatesAndWidthsAreClippedExactly) {
    Surface across(16, 16);
    across.stroke({{INT_MIN, 8}, {INT_MAX, 8}}, false, PS_ENDCAP_SQUARE, 4);
    for (int x = 0; x < 16; ++x) EXPECT_TRUE(across.painted(x, 6) && across.painted(x, 9) && !across.painted(x, 10));
    EXPECT_EQ(across.paintedCount(), 16 * 4);

    Surface everything(16, 16);
    everything.stroke({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}, true, PS_JOIN_MITER, 0x7FFFFFFF);
    EXPECT_EQ(everything.paintedCount(), 16 * 16);

    Surface far(16, 16);
    far.stroke({{INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MIN}, {INT_MIN, INT_MIN}}, false, PS_JOIN_ROUND, 3);
    far.stroke({{-1000000, -5}, {1000000, -3}, {-1000000, -1}}, false, PS_JOIN_MITER, 2);
    EXPECT_EQ(far.paintedCount(), 0);

    // A near reversal with an enormous limit: the miter spike is finite.
    Surface spike(64, 16);
    ASSERT_TRUE(SetMiterLimit(spike.dc(), 3.0e38f, nullptr));
    spike.stroke({{0, 8}, {INT_MAX, 8}, {0, 9}}, false, PS_JOIN_MITER | PS_ENDCAP_FLAT, 6);
    EXPECT_TRUE(spike.painted(32, 8));
    EXPECT_FALSE(spike.painted(32, 0));

    Surface cosmetic(16, 16);
    const POINT line[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    Polyline(cosmetic.dc(), line, 2);
    EXPECT_EQ(cosmetic.paintedCount(), 16);
}

// Rectangles fill [left, right) x [top, bottom), clipped to the bitmap.
TEST(FillRect, FillsClipsAndRefuses) {
    Surface s(20, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT partly{-5, 8, 4, 100};
    EXPECT_TRUE(FillRect(s.dc(), &partly, red));
    EXPECT_EQ(s.count(pixelOf(RGB(255, 0, 0))), 4 * 2);
    const RECT all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_TRUE(FillRect(s.dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    EXPECT_EQ(s.paintedCount(), 8) << "a hollow brush fills nothing";
    EXPECT_TRUE(FillRect(s.dc(), &all, red));
    EXPECT_EQ(s.count(pixelOf(RGB(255, 0, 0))), 20 * 10);
    DeleteObject(red);
    EXPECT_FALSE(FillRect(s.dc(), &all, red)) << "a deleted brush";
    EXPECT_FALSE(FillRect(s.dc(), nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
}
