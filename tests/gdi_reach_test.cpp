// The columns each kind of piece reports for a strip of rows: the outer
// ones, and those that tell which pieces may meet, hold every pixel it
// paints there, and it paints the inner ones on every row of the strip.
// The sweep leaves a piece unpainted when its outer columns lie within
// what other pieces paint on every row, so a report one pixel short loses
// a pixel of the picture.
//
// Every kind of piece (a segment's band, a square cap, a miter, a bevel, a
// disc and a half disc) is walked down the bitmap strip by strip as the
// sweep walks it: the strips start at several rows above the piece's first,
// and some are painted while others are passed over. At every strip its
// report is held to the pixels the piece paints, and those to the geometry
// (support/stroke_oracle.h).
#include "gdi/raster/bevel_chord.h"
#include "gdi/raster/disc_rows.h"
#include "gdi/raster/region_rows.h"
#include "gdi/raster/span_writer.h"
#include "gdi/raster/strip_spans.h"
#include "gdi/stroke/miter_limit.h"
#include "gdi/stroke/piece_box.h"
#include "gdi/stroke/region.h"
#include "support/stroke_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using namespace testing_support::oracle;

namespace {

constexpr int kWidth = 80, kHeight = 100;
constexpr std::uint32_t kBlank = 0, kInk = 1;

// ---- Each kind of piece, built from the geometry ---------------------------

using gdi::UInt128;

// Inside: a*x + b*y + c (+ sqrt(k)) >= 0.
gdi::RootLine inside(Int128 a, Int128 b, Int128 c, UInt128 k = 0) { return {a, b, c, k, k == 0 ? 0 : 1}; }

UInt128 widthTimesLength(std::int64_t width, Point d) {
    return UInt128(Int128(width) * width) * UInt128(Int128(d.x) * d.x + Int128(d.y) * d.y);
}
// s * cross(d, p - a) <= w/2 |d|.
gdi::RootLine withinSideOf(Point a, Point d, std::int64_t width, int s) {
    return inside(Int128(2 * s) * d.y, Int128(-2 * s) * d.x, Int128(2 * s) * (Int128(d.x) * a.y - Int128(d.y) * a.x),
                  widthTimesLength(width, d));
}
// s * d.(p - a) >= 0.
gdi::RootLine aheadOf(Point a, Point d, int s) {
    return inside(Int128(s) * d.x, Int128(s) * d.y, Int128(-s) * (Int128(d.x) * a.x + Int128(d.y) * a.y));
}
// s * d.(p - a) <= w/2 |d|.
gdi::RootLine withinHalfWidthOf(Point a, Point d, std::int64_t width, int s) {
    return inside(Int128(-2 * s) * d.x, Int128(-2 * s) * d.y, Int128(2 * s) * (Int128(d.x) * a.x + Int128(d.y) * a.y),
                  widthTimesLength(width, d));
}

POINT point(Point p) { return {LONG(p.x), LONG(p.y)}; }
gdi::Unit unit(Point d) {
    const double length = std::sqrt(double(d.x) * double(d.x) + double(d.y) * double(d.y));  // as the stroker has it
    return {double(d.x) / length, double(d.y) / length};
}

enum class Kind { Band, SquareCap, Miter, Bevel, Disc, HalfDisc };
const char* nameOf(Kind k) {
    switch (k) {
        case Kind::Band: return "band";
        case Kind::SquareCap: return "square cap";
        case Kind::Miter: return "miter";
        case Kind::Bevel: return "bevel";
        case Kind::Disc: return "disc";
        case Kind::HalfDisc: return "half disc";
    }
    return "";
}

// A piece from a to b (and on to c, for a join at b): a band of a to b, a
// square cap at b, a join at b, a disc at b, or a half disc at b towards
// b - a. Widths are the pen's.
struct Shape {
    Kind kind;
    Point a, b, c;
    std::int64_t width;

    std::string describe() const {
        std::ostringstream s;
        s << nameOf(kind) << " of (" << a.x << "," << a.y << ") (" << b.x << "," << b.y << ")";
        if (kind == Kind::Miter || kind == Kind::Bevel) s << " (" << c.x << "," << c.y << ")";
        s << " width " << width;
        return s.str();
    }
};

constexpr float kLimit = 1000.0f;

struct Built {
    std::variant<gdi::Region, gdi::Piece> piece;
    std::function<Answer(Point)> covers;
};

// The join at b of a turn from d1 to d2: a miter within kLimit, or a bevel.
Built joinOf(const Shape& s) {
    const Point d1{s.b.x - s.a.x, s.b.y - s.a.y}, d2{s.c.x - s.b.x, s.c.y - s.b.y};
    const Int128 cross = Int128(d1.x) * d2.y - Int128(d1.y) * d2.x;
    const int side = cross > 0 ? -1 : 1;
    const gdi::Unit u = unit(d1), v = unit(d2), o1{-side * u.y, side * u.x}, o2{-side * v.y, side * v.x};
    const bool miter = s.kind == Kind::Miter;
    gdi::Region join;
    join.add(aheadOf(s.b, d1, 1));
    join.add(aheadOf(s.b, d2, -1));
    if (miter) {
        join.box = gdi::miterBox(point(s.b), o1, o2, s.width);
        join.add(withinSideOf(s.b, d1, s.width, side));
        join.add(withinSideOf(s.b, d2, s.width, side));
    } else {
        join.box = gdi::bevelBox(point(s.b), o1, o2, s.width);
        join.chord = gdi::BevelChord{s.b.x, s.b.y, side * -d1.y, side * d1.x, side * -d2.y, side * d2.x, s.width};
    }
    const Pen pen{s.width, PS_ENDCAP_FLAT, DWORD(miter ? PS_JOIN_MITER : PS_JOIN_BEVEL), kLimit};
    return {join, [=](Point p) { return inJoin(p, s.b, d1, d2, pen); }};
}

Built build(const Shape& s) {
    const Point d{s.b.x - s.a.x, s.b.y - s.a.y};
    switch (s.kind) {
        case Kind::Band: {
            gdi::Region band;
            band.box = gdi::bandBox(point(s.a), d.x, d.y, unit(d), s.width);
            band.add(withinSideOf(s.a, d, s.width, 1));
            band.add(withinSideOf(s.a, d, s.width, -1));
            band.add(aheadOf(s.a, d, 1));
            band.add(aheadOf(s.b, d, -1));
            return {band, [=](Point p) { return inBand(p, s.a, s.b, s.width); }};
        }
        case Kind::SquareCap: {
            gdi::Region cap;
            cap.box = gdi::squareCapBox(point(s.b), unit(d), s.width);
            cap.add(withinSideOf(s.a, d, s.width, 1));
            cap.add(withinSideOf(s.a, d, s.width, -1));
            cap.add(aheadOf(s.b, d, 1));
            cap.add(withinHalfWidthOf(s.b, d, s.width, 1));
            return {cap, [=](Point p) { return inSquareCap(p, s.a, s.b, s.width, false); }};
        }
        case Kind::Miter:
        case Kind::Bevel: return joinOf(s);
        case Kind::Disc:
            return {gdi::Piece{s.b.x, s.b.y, s.width}, [=](Point p) { return inDisc(p, s.b, s.width); }};
        case Kind::HalfDisc:
            return {gdi::Piece{s.b.x, s.b.y, s.width, d.x, d.y},
                    [=](Point p) { return inHalfDisc(p, s.b, s.width, d); }};
    }
    return {};
}

// Calls work(rows) with the piece's rows on the bitmap, as the sweep
// holds them.
template <class Work>
void withRows(const Built& built, Work work) {
    if (const gdi::Region* region = std::get_if<gdi::Region>(&built.piece)) {
        const std::optional<gdi::Chord> chord = region->chord ? std::optional<gdi::Chord>(*region->chord) : std::nullopt;
        gdi::RegionRows rows(*region, chord ? &*chord : nullptr, kWidth, kHeight);
        work(rows);
    } else {
        gdi::DiscRows rows(std::get<gdi::Piece>(built.piece), kWidth, kHeight);
        work(rows);
    }
}

// ---- Walking a piece down the bitmap ---------------------------------------

struct Bitmap {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(kWidth) * kHeight, kBlank);
    bool painted(std::int64_t x, std::int64_t y) const { return pixels[std::size_t(y * kWidth + x)] == kInk; }
    // Whether any of rows [first, end) has a pixel painted.
    bool paintedRows(std::int64_t first, std::int64_t end) const {
        return std::any_of(pixels.begin() + first * kWidth, pixels.begin() + end * kWidth,
                           [](std::uint32_t p) { return p == kInk; });
    }
    gdi::SpanWriter writer() { return gdi::SpanWriter(gdi::BitmapView{pixels.data(), kWidth, kHeight}, kInk); }
};

// Paints rows row() to `end` - 1 of the piece, as the sweep paints pieces
// that meet.
template <class Rows>
void paintStrip(Rows& rows, std::int64_t first, std::int64_t end, Bitmap& on) {
    gdi::StripSpans spans;
    spans.start(first, end);
    rows.emit(end, spans);
    spans.write(on.writer());
}

// Strips of kStripRows from `origin` on, down to the bitmap's last row,
// for as long as the piece has rows; `visit(first, end)` moves it past
// each.
template <class Rows, class Visit>
void walk(Rows& rows, std::int64_t origin, Visit visit) {
    for (std::int64_t y = origin; !rows.done(); y += gdi::kStripRows)
        visit(y, std::min<std::int64_t>(y + gdi::kStripRows, kHeight));
}

// Columns clipped to the bitmap.
gdi::Columns onBitmap(gdi::Columns c) { return {std::max<std::int64_t>(c.lo, 0), std::min<std::int64_t>(c.hi, kWidth)}; }

// Over every walk of a kind: how many strips had inner columns on the
// bitmap, and how many had outer columns within two pixels of the pixels
// painted, so that neither check holds only for want of a report.
struct Sharpness {
    int inner = 0;
    int closeOuter = 0;
};

// Strips start this many rows above the piece's first, and are passed
// over (1) or painted (0) by these patterns, strip after strip.
constexpr std::int64_t kPhases[] = {0, 9, 31};
const std::vector<std::vector<int>> kPatterns = {{0}, {1, 0}, {0, 1}, {1, 1, 0}};

class PieceReach : public testing::Test {
protected:
    // The pixels the piece paints, painted strip by strip from its first
    // row, held to the geometry.
    Bitmap painted(const Shape& shape, const Built& built) {
        Bitmap all;
        withRows(built, [&](auto& rows) {
            walk(rows, rows.row(), [&](std::int64_t first, std::int64_t end) { paintStrip(rows, first, end, all); });
        });
        for (std::int64_t y = 0; y < kHeight; ++y) {
            for (std::int64_t x = 0; x < kWidth; ++x) {
                const Answer want = built.covers({x, y});
                if (want == Answer::Unsure || (want == Answer::In) == all.painted(x, y)) continue;
                ADD_FAILURE() << shape.describe() << ": pixel (" << x << ", " << y << ") is "
                              << (all.painted(x, y) ? "painted" : "blank") << " where the geometry says otherwise";
                return all;
            }
        }
        return all;
    }

    // One walk: at every strip the report holds against `all`, and the
    // strips painted are the piece's own pixels.
    template <class Rows>
    void expectWalkHolds(const Shape& shape, Rows& rows, const Bitmap& all, std::int64_t phase,
                         const std::vector<int>& pattern) {
        Bitmap some;
        std::size_t strip = 0;
        Sharpness& sharp = sharpness_[shape.kind];
        walk(rows, std::max<std::int64_t>(rows.row() - phase, 0), [&](std::int64_t first, std::int64_t end) {
            if (HasFailure()) return rows.skip(end);
            std::ostringstream where;
            where << shape.describe() << ", strip of rows [" << first << ", " << end << ") after " << strip
                  << " strips from " << phase << " rows above its first";
            // Outer columns left unfound are the columns; only a piece that
            // misses some of the rows leaves them so, and none has pixels
            // above them and below.
            const gdi::Reach reach = rows.reach(first, end);
            const gdi::Columns columns = onBitmap(rows.columns(first, end));
            const gdi::Columns outer = reach.found ? onBitmap(reach.outer) : columns, inner = onBitmap(reach.inner);
            if (!reach.found && all.paintedRows(0, first) && all.paintedRows(end, kHeight)) {
                ADD_FAILURE() << where.str() << ": the outer columns left unfound";
                return rows.skip(end);
            }
            std::int64_t lo = kWidth, hi = 0;
            for (std::int64_t y = first; y < end; ++y) {
                for (std::int64_t x = 0; x < kWidth; ++x) {
                    if (!all.painted(x, y)) continue;
                    lo = std::min(lo, x), hi = std::max(hi, x + 1);
                    if (x < outer.lo || x >= outer.hi || x < columns.lo || x >= columns.hi) {
                        ADD_FAILURE() << where.str() << ": pixel (" << x << ", " << y
                                      << ") lies outside the outer columns [" << reach.outer.lo << ", "
                                      << reach.outer.hi << ") or the columns [" << columns.lo << ", " << columns.hi
                                      << ")";
                        return rows.skip(end);
                    }
                }
                for (std::int64_t x = inner.lo; x < inner.hi; ++x) {
                    if (all.painted(x, y)) continue;
                    ADD_FAILURE() << where.str() << ": pixel (" << x << ", " << y
                                  << ") is not painted, within the inner columns [" << reach.inner.lo << ", "
                                  << reach.inner.hi << ")";
                    return rows.skip(end);
                }
            }
            sharp.inner += inner.lo < inner.hi;
            sharp.closeOuter += lo < hi && outer.lo >= lo - 2 && outer.hi <= hi + 2;
            if (pattern[strip++ % pattern.size()] == 1) return rows.skip(end);
            paintStrip(rows, first, end, some);
            for (std::int64_t y = first; y < end; ++y) {
                for (std::int64_t x = 0; x < kWidth; ++x) {
                    if (some.painted(x, y) == all.painted(x, y)) continue;
                    ADD_FAILURE() << where.str() << ": pixel (" << x << ", " << y << ") is "
                                  << (some.painted(x, y) ? "painted" : "blank")
                                  << " where the piece painted from its first row says otherwise";
                    return;
                }
            }
        });
        EXPECT_TRUE(rows.done()) << shape.describe() << ": rows left after the last strip";
    }

    void expectReachHolds(const Shape& shape) {
        const Built built = build(shape);
        const Bitmap all = painted(shape, built);
        for (std::int64_t phase : kPhases)
            for (const std::vector<int>& pattern : kPatterns)
                if (!HasFailure())
                    withRows(built, [&](auto& rows) { expectWalkHolds(shape, rows, all, phase, pattern); });
    }

    // Every kind's checks were met by reports that say something.
    void expectSharp() {
        for (const auto& [kind, sharp] : sharpness_) {
            EXPECT_GT(sharp.inner, 0) << nameOf(kind) << ": no strip had inner columns";
            EXPECT_GT(sharp.closeOuter, 0) << nameOf(kind) << ": no strip had its outer columns close to its pixels";
        }
    }

    std::map<Kind, Sharpness> sharpness_;
};

// Along the axes and the diagonals, at slopes near level and upright,
// across the bitmap's sides, one pixel wide and far wider than long, with
// odd widths that put edges on half pixels and even ones that put them on
// whole pixels.
TEST_F(PieceReach, OfEveryKindHoldsItsPixelsStripByStrip) {
    struct Segment {
        Point a, b;
        std::int64_t width;
    };
    const Segment segments[] = {
        {{10, 40}, {70, 40}, 17},            // level, edges on half pixels
        {{40, 5}, {40, 95}, 16},             // upright, edges on whole pixels
        {{5, 5}, {75, 95}, 24},              // diagonal
        {{75, 2}, {3, 97}, 11},              // diagonal the other way
        {{30, -20}, {37, 130}, 9},           // steep, past the top and bottom
        {{-30, 50}, {120, 58}, 12},          // shallow, past the left and right
        {{50, -100000}, {51, 100000}, 33},   // all but upright
        {{-100000, 60}, {100000, 61}, 21},   // all but level
        {{70, 10}, {100, 90}, 30},           // across the right side
        {{3, 7}, {60, 90}, 1},               // one pixel wide
        {{40, 40}, {41, 42}, 48},            // far wider than long
        {{40, 60}, {20, 10}, 40},            // upwards, wide
        // at the floating-point filters' bounds: ends near +-2^27, and a
        // squared length of 94906267^2 + 2^2, odd and above 2^53, which no
        // double holds
        {{-(1 << 27), 50}, {1 << 27, 51}, 13},
        {{40, -(1 << 27)}, {41, 1 << 27}, 14},
        {{(1 << 27) + 60, 50 - (1 << 27)}, {60 - (1 << 27), 50 + (1 << 27)}, 10},
        {{-47453093, 24}, {47453174, 26}, 9},
    };
    for (const Segment& s : segments) {
        expectReachHolds({Kind::Band, s.a, s.b, {}, s.width});
        expectReachHolds({Kind::SquareCap, s.a, s.b, {}, s.width});
        expectReachHolds({Kind::Disc, s.a, s.b, {}, s.width});
        expectReachHolds({Kind::HalfDisc, s.a, s.b, {}, s.width});
    }
    struct Turn {
        Point a, b, c;
        std::int64_t width;
    };
    const Turn turns[] = {
        {{10, 50}, {40, 50}, {40, 90}, 20},    // a right angle
        {{10, 90}, {40, 20}, {50, 90}, 16},    // sharp
        {{0, 30}, {40, 50}, {80, 60}, 30},     // shallow
        {{70, 80}, {40, 40}, {10, 80}, 25},    // upwards, both ways
        {{40, 0}, {40, 60}, {0, 61}, 41},      // upright, then all but level
        {{-20, 20}, {78, 50}, {-20, 80}, 15},  // sharp, at the right side
        {{40, 95}, {45, 3}, {50, 95}, 9},      // very sharp: a long spike
        {{5, 5}, {60, 60}, {61, 5}, 64},       // wide
        {{79, 99}, {40, 60}, {79, 21}, 90},    // a right angle, its bevel taller than a strip
        {{-(1 << 27), 50}, {40, 50}, {40 + (1 << 27), 50 + (1 << 27)}, 20},      // arms of 2^27
        {{-(1 << 27), 50 - (1 << 23)}, {40, 50}, {-(1 << 27), 50 + (1 << 23)}, 90},  // sharp, arms of 2^27
    };
    for (const Turn& t : turns) {
        expectReachHolds({Kind::Bevel, t.a, t.b, t.c, t.width});
        const Point d1{t.b.x - t.a.x, t.b.y - t.a.y}, d2{t.c.x - t.b.x, t.c.y - t.b.y};
        ASSERT_TRUE(gdi::miterWithinLimit(d1.x, d1.y, d2.x, d2.y, kLimit));
        expectReachHolds({Kind::Miter, t.a, t.b, t.c, t.width});
    }
    // All but reversals, whose lines are all but parallel and whose chords
    // all but upright or level, on arms of 2^27 and of squared length odd
    // above 2^53: bevels of a pixel or none, their miters far past the
    // limit.
    const Turn reversals[] = {
        {{-(1 << 27), 40}, {40, 50}, {-(1 << 27), 60}, 12},
        {{40, 99 + (1 << 27)}, {40, 50}, {41, 99 + (1 << 27)}, 16},
        {{40 - 94906267, 24}, {40, 26}, {40 - 94906267, 28}, 9},
    };
    for (const Turn& t : reversals) expectReachHolds({Kind::Bevel, t.a, t.b, t.c, t.width});
    for (std::int64_t d : {1, 2, 3, 31, 64}) {
        expectReachHolds({Kind::Disc, {}, {40, 50}, {}, d});
        expectReachHolds({Kind::Disc, {}, {0, 0}, {}, d});
        expectReachHolds({Kind::Disc, {}, {79, 99}, {}, d});
    }
    for (Point towards : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}, Point{3, -7}, Point{-5, 2}})
        for (std::int64_t d : {1, 4, 17, 50})
            expectReachHolds({Kind::HalfDisc, {40 - towards.x, 50 - towards.y}, {40, 50}, {}, d});
    expectSharp();
}

// A piece that reaches past both sides of the bitmap paints every column
// on its rows, and says so: a column left out at a side keeps every piece
// there from being found covered, in figures dense with them.
TEST_F(PieceReach, PastBothSidesReportsEveryColumnPainted) {
    struct Case {
        Shape shape;
        std::int64_t first, end;  // a strip within its rows
    };
    const Case cases[] = {
        {{Kind::Band, {-30, 50}, {120, 50}, {}, 12}, 45, 54},      // level: one stretch
        {{Kind::Band, {-30, 40}, {120, 46}, {}, 20}, 38, 48},      // all but level
        {{Kind::SquareCap, {-10, 50}, {-5, 50}, {}, 200}, 2, 90},  // a cap wider than the bitmap
    };
    for (const Case& c : cases) {
        withRows(build(c.shape), [&](auto& rows) {
            rows.skip(c.first);
            const gdi::Reach reach = rows.reach(c.first, c.end);
            EXPECT_LE(reach.inner.lo, 0) << c.shape.describe();
            EXPECT_GE(reach.inner.hi, kWidth) << c.shape.describe();
        });
    }
}

// On rows that a band's two sides alone bound, its reach is exact: the
// outer columns hold no column it leaves blank there, and the inner ones
// every column it paints on all of them. A column given up keeps a band
// that its neighbours cover from being found covered, in dense zigzags.
TEST_F(PieceReach, BetweenABandsSidesIsExact) {
    struct Case {
        Shape shape;
        std::int64_t first, end;  // a strip within its sides
    };
    const Case cases[] = {
        {{Kind::Band, {30, 5}, {40, 95}, {}, 16}, 20, 84},  // steep, as a dense zigzag's
        {{Kind::Band, {45, 20}, {30, 80}, {}, 7}, 40, 72},  // the other way
        {{Kind::Band, {10, 10}, {70, 90}, {}, 9}, 30, 62},  // diagonal
        {{Kind::Band, {5, 45}, {75, 55}, {}, 20}, 48, 52},  // all but level
    };
    for (const Case& c : cases) {
        const Built built = build(c.shape);
        const Bitmap all = painted(c.shape, built);
        withRows(built, [&](auto& rows) {
            rows.skip(c.first);
            gdi::Reach want{{kWidth, 0}, {0, kWidth}};
            for (std::int64_t y = c.first; y < c.end; ++y) {
                std::int64_t x0 = 0, x1 = kWidth;
                while (x0 < kWidth && !all.painted(x0, y)) ++x0;
                while (x1 > x0 && !all.painted(x1 - 1, y)) --x1;
                want.outer = {std::min(want.outer.lo, x0), std::max(want.outer.hi, x1)};
                want.inner = {std::max(want.inner.lo, x0), std::min(want.inner.hi, x1)};
            }
            const gdi::Reach reach = rows.reach(c.first, c.end);
            EXPECT_EQ(reach.outer.lo, want.outer.lo) << c.shape.describe();
            EXPECT_EQ(reach.outer.hi, want.outer.hi) << c.shape.describe();
            EXPECT_EQ(reach.inner.lo, want.inner.lo) << c.shape.describe();
            EXPECT_EQ(reach.inner.hi, want.inner.hi) << c.shape.describe();
        });
    }
}

TEST_F(PieceReach, OfRandomPiecesHoldsItsPixelsStripByStrip) {
    std::mt19937 random(20261231);
    auto whole = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(random); };
    auto near = [&] { return Point{whole(-20, kWidth + 20), whole(-20, kHeight + 20)}; };
    const Kind kinds[] = {Kind::Band, Kind::SquareCap, Kind::Miter, Kind::Bevel, Kind::Disc, Kind::HalfDisc};
    for (int i = 0; i < 1200 && !HasFailure(); ++i) {
        const Shape s{kinds[i % 6], near(), near(), near(), whole(1, 48)};
        const Point d1{s.b.x - s.a.x, s.b.y - s.a.y}, d2{s.c.x - s.b.x, s.c.y - s.b.y};
        if ((d1.x == 0 && d1.y == 0) || (d2.x == 0 && d2.y == 0)) continue;
        const bool join = s.kind == Kind::Miter || s.kind == Kind::Bevel;
        if (join && Int128(d1.x) * d2.y == Int128(d1.y) * d2.x) continue;  // no turn, no join
        if (s.kind == Kind::Miter && !gdi::miterWithinLimit(d1.x, d1.y, d2.x, d2.y, kLimit)) continue;
        expectReachHolds(s);
    }
    expectSharp();
}

}  // namespace
