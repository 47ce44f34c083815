// The stroke against a direct statement of its geometry, pixel by pixel
// (support/stroke_oracle.h): random figures, long ones, figures of several
// batches of pieces one after another, and the faults this layer once had.
#include "gdi/raster/bevel_chord.h"
#include "gdi/raster/sweep.h"
#include "support/stroke_oracle.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using testing_support::Surface;
using namespace testing_support::oracle;

namespace {

constexpr int kWidth = 64, kHeight = 48;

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

// Draws the figure in black with its own pen, as it says, on the surface.
void draw(const Surface& s, const Figure& f) {
    SetMiterLimit(s.dc(), f.pen.limit, nullptr);
    SelectObject(s.dc(), GetStockObject(NULL_BRUSH));
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | f.pen.cap | f.pen.join, DWORD(f.pen.width), &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(s.dc(), pen);
    if (f.closed) Polygon(s.dc(), f.points.data(), int(f.points.size()));
    else Polyline(s.dc(), f.points.data(), int(f.points.size()));
    SelectObject(s.dc(), old);
    DeleteObject(pen);
}

// Pixels are compared one by one; a failure names the first that differs.
void expectPixels(const Surface& s, const Figure& f) {
    const StrokeOracle oracle(f, s.width(), s.height());
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const Answer want = oracle.at({x, y});
            if (want == Answer::Unsure || (want == Answer::In) == s.painted(x, y)) continue;
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") of " << s.width() << " x " << s.height() << " is "
                          << (s.painted(x, y) ? "painted" : "blank") << " for " << f.describe();
            return;
        }
    }
}

void expectAgreement(const Figure& f, int width = kWidth, int height = kHeight) {
    const Surface s(width, height);
    draw(s, f);
    expectPixels(s, f);
}

// The figure drawn on the bitmap agrees with the geometry, which paints
// every pixel (everyPixel), or else some and not others, so that the case
// can fail either way.
void expectTellingAgreement(const Figure& f, bool everyPixel) {
    const Surface s(kWidth, kHeight);
    const StrokeOracle oracle(f, kWidth, kHeight);
    int in = 0, out = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) in += oracle.at({x, y}) == Answer::In, out += oracle.at({x, y}) == Answer::Out;
    if (everyPixel) ASSERT_EQ(in, kWidth * kHeight) << "the geometry of " << f.describe();
    else ASSERT_TRUE(in > 0 && out > 0) << "the case paints all or nothing: " << f.describe();
    draw(s, f);
    expectPixels(s, f);
}

TEST(StrokeOracle, EveryPixelOfRandomFiguresIsWhereTheGeometrySaysItIs) {
    Figures figures(20261221);
    for (int i = 0; i < 3000 && !HasFailure(); ++i) expectAgreement(figures.next());
}

// Figures of many pieces: rows that meet more than a few at once, rows
// where hundreds meet in one batch, which are swept in taller strips, and
// figures of more pieces than are painted together, swept in batches.
// Three times larger, so that spans cross the words of 64 pixels that rows
// are marked in.
TEST(StrokeOracle, LongFiguresAreWhereTheGeometrySaysTheyAre) {
    Figures figures(1221);
    auto larger = [](Figure f) {
        for (POINT& p : f.points) p.x *= 3, p.y *= 3;
        f.pen.width *= 3;
        return f;
    };
    for (int i = 0; i < 60 && !HasFailure(); ++i)
        expectAgreement(larger(figures.next(20, 60)), 3 * kWidth, 3 * kHeight);
    for (int i = 0; i < 2 && !HasFailure(); ++i) expectAgreement(figures.next(2500, 2600));
    for (int i = 0; i < 4 && !HasFailure(); ++i) {
        const Figure f = larger(figures.next(600, 900));
        ASSERT_LT(StrokePieces(f).size(), gdi::Sweep::kBatch) << "one batch";
        expectAgreement(f, 3 * kWidth, 3 * kHeight);
    }
}

// Figures of several batches of pieces, drawn one after another in this
// thread's drawing state on bitmaps of changing size, through one device
// context while the size stays: nothing a figure leaves behind may change
// the next. A heap of random points over the whole bitmap and a little
// beyond overlaps itself many times over and covers nearly every column; a
// pile does so in a small box; a zigzag goes down the bitmap lane after
// lane, so that its later batches paint rows that the figure before it
// covered and it has not yet.
enum class Shape { Heap, Pile, Zigzag };

struct LargeFigure {
    Shape shape;
    int width, height;  // of the bitmap
    std::int64_t pen;
    DWORD cap, join;
    bool closed;

    static constexpr int kPoints = 1500;  // about two pieces each

    Figure figure(unsigned seed) const {
        Figure f{{}, closed, {pen, cap, join, 10.0f}};
        if (shape == Shape::Zigzag) {
            f.points = zigzag();
        } else if (shape == Shape::Heap) {
            f.points = heap(seed, {-4, -4, width + 3, height + 3});
        } else {
            f.points = heap(seed, {width / 4, height / 4, width / 4 + 47, height / 4 + 47});
        }
        return f;
    }

    std::vector<POINT> heap(unsigned seed, Box box) const {
        std::mt19937 random(seed);
        auto within = [&](std::int64_t lo, std::int64_t hi) {
            return LONG(std::uniform_int_distribution<std::int64_t>(lo, hi)(random));
        };
        std::vector<POINT> points;
        for (int i = 0; i < kPoints; ++i) points.push_back({within(box.x0, box.x1), within(box.y0, box.y1)});
        return points;
    }

    // Lanes a step of one column apart, 6 rows high, from 4 columns left of
    // the bitmap to 4 right of it and back, spread from an eighth of the
    // height to an eighth from the bottom.
    std::vector<POINT> zigzag() const {
        const int length = width + 9, lanes = (kPoints + length - 1) / length;
        const int top = height / 8, rise = 6;
        const int pitch = lanes > 1 ? std::max(1, (height - 2 * top - rise) / (lanes - 1)) : 0;
        std::vector<POINT> points;
        for (int i = 0; i < kPoints; ++i) {
            const int lane = i / length, along = i % length;
            const int x = lane % 2 ? width + 4 - along : along - 4;
            points.push_back({x, top + lane * pitch + (i % 2) * rise});
        }
        return points;
    }
};

constexpr DWORD kRound = PS_ENDCAP_ROUND, kSquare = PS_ENDCAP_SQUARE, kFlat = PS_ENDCAP_FLAT;
constexpr DWORD kRoundJoin = PS_JOIN_ROUND, kBevel = PS_JOIN_BEVEL, kMiter = PS_JOIN_MITER;
// In drawing order: each cap open and each join with pens of 1, 16 and 64;
// wide after narrow and narrow after wide, tall after short and back.
const LargeFigure kLargeFigures[] = {
    {Shape::Heap, 320, 96, 16, kRound, kRoundJoin, false},
    {Shape::Zigzag, 96, 64, 16, kFlat, kBevel, false},
    {Shape::Heap, 256, 128, 64, kSquare, kMiter, false},
    {Shape::Zigzag, 256, 128, 16, kSquare, kMiter, true},
    {Shape::Pile, 64, 160, 16, kFlat, kRoundJoin, false},
    {Shape::Zigzag, 320, 64, 1, kRound, kBevel, false},
    {Shape::Heap, 320, 64, 16, kFlat, kBevel, true},
    {Shape::Zigzag, 128, 48, 16, kRound, kRoundJoin, false},
    {Shape::Heap, 200, 120, 1, kSquare, kMiter, false},
    {Shape::Heap, 96, 240, 64, kRound, kBevel, true},
    {Shape::Zigzag, 120, 240, 64, kFlat, kBevel, false},
    {Shape::Heap, 200, 200, 16, kSquare, kBevel, false},
    {Shape::Zigzag, 160, 200, 64, kSquare, kRoundJoin, false},
    {Shape::Zigzag, 320, 96, 16, kRound, kMiter, true},
    {Shape::Zigzag, 48, 128, 1, kFlat, kMiter, false},
    {Shape::Pile, 192, 80, 64, kRound, kMiter, false},
    {Shape::Zigzag, 192, 80, 1, kSquare, kRoundJoin, true},
};

TEST(StrokeOracle, LargeFiguresOneAfterAnotherAreWhereTheGeometrySaysTheyAre) {
    std::unique_ptr<Surface> s;
    for (unsigned i = 0; i < std::size(kLargeFigures) && !HasFailure(); ++i) {
        const LargeFigure& large = kLargeFigures[i];
        SCOPED_TRACE("figure " + std::to_string(i) + " of the table");
        if (s && s->width() == large.width && s->height() == large.height) {
            const RECT all{0, 0, large.width, large.height};
            FillRect(s->dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        } else {
            s = std::make_unique<Surface>(large.width, large.height);
        }
        const Figure f = large.figure(i);
        ASSERT_GT(StrokePieces(f).size(), gdi::Sweep::kBatch * 5 / 4) << "more than one batch";
        draw(*s, f);
        expectPixels(*s, f);
    }
}

// The oracle asks each pixel only the pieces whose box holds it: every
// pixel a piece covers lies in its box.
TEST(StrokeOracle, EveryPieceLiesInItsBox) {
    Figures figures(1222);
    for (int i = 0; i < 500 && !HasFailure(); ++i) {
        const Figure f = figures.next();
        const StrokePieces pieces(f);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const Box box = pieces.box(k);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (pieces.covers(k, {x, y}) != Answer::In || box.holds({x, y})) continue;
                    ADD_FAILURE() << "piece " << k << " covers (" << x << ", " << y << ") outside its box for "
                                  << f.describe();
                    return;
                }
            }
        }
    }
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

// Lines that cross the bitmap's rows only far off it, drawn and held to
// the geometry: level and upright but for one pixel over 2^30 or 2^32,
// ends at -2^31 and 2^31 - 1, sides that cross the rows beyond 2^31, caps
// and a miter's tip past the 32-bit coordinates, and miters whose sides
// cross every row beyond 2^59 and so paint every pixel. Every other case
// paints some of the bitmap and leaves some of it, so that it can fail
// either way.
TEST(StrokeOracle, LinesCrossingTheRowsFarOffTheBitmapAreExact) {
    constexpr LONG kMin = INT_MIN, kMax = INT_MAX, k30 = 1 << 30;
    const DWORD kFlat = PS_ENDCAP_FLAT, kSquare = PS_ENDCAP_SQUARE, kRoundCap = PS_ENDCAP_ROUND;
    const DWORD kMiter = PS_JOIN_MITER, kBevel = PS_JOIN_BEVEL, kRoundJoin = PS_JOIN_ROUND;
    struct Case {
        Figure figure;
        bool everyPixel;
    };
    const Case cases[] = {
        // level but for one row over 2^32 columns, its ends at both extremes
        {{{{kMin, 20}, {kMax, 21}}, false, {8, kFlat, kRoundJoin, 10.0f}}, false},
        {{{{kMax, 20}, {kMin, 21}}, false, {9, kSquare, kRoundJoin, 10.0f}}, false},
        {{{{kMin, 30}, {kMax, 31}}, false, {1, kRoundCap, kRoundJoin, 10.0f}}, false},
        // a side on the bitmap, the other crossing its rows near 2^62
        {{{{kMin, k30 / 2}, {kMax, k30 / 2 + 1}}, false, {k30 - 40, kFlat, kRoundJoin, 10.0f}}, false},
        {{{{kMax, -k30 / 2}, {kMin, -k30 / 2 + 1}}, false, {k30 + 40, kFlat, kRoundJoin, 10.0f}}, false},
        // upright but for one column over 2^32 rows: its edges all but on
        // whole and on half pixels
        {{{{30, kMin}, {31, kMax}}, false, {7, kFlat, kRoundJoin, 10.0f}}, false},
        {{{{30, kMax}, {31, kMin}}, false, {8, kSquare, kRoundJoin, 10.0f}}, false},
        // steep, its edges crossing a column halfway down the bitmap
        {{{{30 - (1 << 25), kMin}, {30 + (1 << 25), kMax}}, false, {7, kFlat, kRoundJoin, 10.0f}}, false},
        // square caps beyond the 32-bit coordinates
        {{{{kMin, 10}, {kMax, 13}}, false, {16, kSquare, kRoundJoin, 10.0f}}, false},
        // the diagonal of the whole plane, and two sides off the bitmap
        {{{{kMin, kMin}, {kMax, kMax}, {kMin, kMax}}, true, {16, kFlat, kMiter, 10.0f}}, false},
        // joins on the bitmap of arms reaching past both sides
        {{{{kMin, 40}, {32, 10}, {kMax, 41}}, false, {16, kFlat, kMiter, 10.0f}}, false},
        {{{{kMin, 40}, {32, 10}, {kMax, 41}}, false, {16, kFlat, kBevel, 10.0f}}, false},
        {{{{kMin, 40}, {32, 10}, {kMax, 41}}, false, {16, kFlat, kRoundJoin, 10.0f}}, false},
        // all but a reversal: a bevel, and a miter whose tip lies past 2^32
        {{{{kMin, 20}, {32, 24}, {kMin, 28}}, false, {12, kFlat, kBevel, 10.0f}}, false},
        {{{{kMin, 20}, {32, 24}, {kMin, 28}}, false, {12, kFlat, kMiter, 3.0e38f}}, false},
        // all but a reversal 2^30 off the bitmap, the widest pen: the
        // miter's tip lies 2^60 away, right and left, and its sides cross
        // every row of the bitmap beyond 2^59
        {{{{kMin, 23}, {-k30, 24}, {kMin, 25}}, false, {kMax, kFlat, kMiter, 3.0e38f}}, true},
        {{{{kMax, 23}, {k30, 24}, {kMax, 25}}, false, {kMax, kFlat, kMiter, 3.0e38f}}, true},
    };
    for (const Case& c : cases) expectTellingAgreement(c.figure, c.everyPixel);
}

// Figures whose pieces put the floating-point filters at their bounds,
// drawn and held to the geometry: ends and corners near +-2^27, segments
// whose squared length is odd and above 2^53 (94906267^2 + 2^2, which no
// double holds), turns that all but reverse, so that the lines of a join
// are all but parallel and its chord all but upright, and a bevel 2^27
// off the bitmap whose chord crosses it 2^27 from its corner, as does a
// miter's side and a round join's rim. Each paints some of the bitmap and
// leaves some.
TEST(StrokeOracle, FiguresAtTheFloatingPointFiltersBoundsAreExact) {
    constexpr LONG k27 = 1 << 27, kOdd = 94906267;
    const DWORD kFlat = PS_ENDCAP_FLAT, kSquare = PS_ENDCAP_SQUARE;
    const DWORD kMiter = PS_JOIN_MITER, kBevel = PS_JOIN_BEVEL, kRoundJoin = PS_JOIN_ROUND;
    const Figure figures[] = {
        {{{-k27, 20}, {k27, 21}}, false, {8, kSquare, kRoundJoin, 10.0f}},
        {{{30, -k27}, {31, k27}}, false, {9, kFlat, kRoundJoin, 10.0f}},
        {{{k27 + 30, 24 - k27}, {30 - k27, 24 + k27}}, false, {12, kFlat, kRoundJoin, 10.0f}},
        {{{-47453093, 20}, {47453174, 22}}, false, {9, kSquare, kRoundJoin, 10.0f}},
        {{{-k27, 20 - (1 << 23)}, {32, 24}, {-k27, 28 + (1 << 23)}}, false, {40, kFlat, kMiter, 20.0f}},
        {{{-k27, 20 - (1 << 23)}, {32, 24}, {-k27, 28 + (1 << 23)}}, false, {40, kFlat, kBevel, 10.0f}},
        {{{32 - kOdd, 20}, {32, 22}, {32 - kOdd, 24}}, false, {9, kFlat, kBevel, 10.0f}},
        {{{32 - kOdd, 20}, {32, 22}, {32 - kOdd, 24}}, false, {9, kFlat, kMiter, 3.0e38f}},
        {{{-k27, -2 * k27}, {-k27, 24}, {-2 * k27, 24}}, false, {2 * k27 + 64, kFlat, kBevel, 10.0f}},
        {{{-k27, -2 * k27}, {-k27, 24}, {-2 * k27, 24}}, false, {2 * k27 + 64, kFlat, kMiter, 10.0f}},
        {{{-k27, -2 * k27}, {-k27, 24}, {-2 * k27, 24}}, false, {2 * k27 + 64, kFlat, kRoundJoin, 10.0f}},
    };
    for (const Figure& f : figures) expectTellingAgreement(f, false);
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
            EXPECT_EQ(gdi::Chord(chord).side(end.x, end.y), 0) << end.x << ", " << end.y;
        }
        EXPECT_LT(gdi::Chord(chord).side(40, 40), 0) << "the corner is inside";
        EXPECT_GT(gdi::Chord(chord).side(40 + 5, 40), 0) << "further out is not";
        EXPECT_LT(gdi::Chord(chord).side(40 + 3, 40), 0);
    }
}

}  // namespace
