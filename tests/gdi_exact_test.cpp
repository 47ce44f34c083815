// The exact arithmetic under the drawing layer, at the edges of its ranges:
// the integer stepper's jumps, the integer square root, signs of sums of
// square roots at ties, the fixed-width integers, the miter limit at huge
// limits, and where a bevel's chord starts and stops on rows and columns.
#include "gdi/raster/bevel_chord.h"
#include "gdi/exact/exact_division.h"
#include "gdi/exact/exact_stepper.h"
#include "gdi/stroke/miter_limit.h"
#include "gdi/exact/root_sign.h"
#include "gdi/exact/wide_integer.h"
#include "gdi/raster/region_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

namespace {

using gdi::Int128;
using gdi::UInt128;
using Wide = gdi::FixedInteger<7>;

constexpr std::int64_t kBit61 = std::int64_t{1} << 61;

// ceil(n / d), d > 0, written out on its own.
Int128 ceilingOf(Int128 n, Int128 d) {
    const Int128 q = n / d;
    return q * d < n ? q + 1 : q;
}

struct StepCase {
    const char* name;
    Int128 a;
    std::int64_t b;
    std::int64_t d;
    std::int64_t rows;
};

// skip(n) lands where n steps do, and where ceil((a + n b) / d) says, with
// the slack that goes with it.
TEST(ExactStepper, SkippingRowsLandsWhereSteppingThemDoes) {
    const StepCase cases[] = {
        {"small steps", 0, 3, 7, 100},
        {"negative steps", -5, -3, 7, 100},
        {"no rows", 11, 5, 3, 0},
        {"a remainder one short of the divisor", 12345, kBit61, kBit61 + 1, 10},
        {"negative, remainder one", -99, -(2 * kBit61 - 2), 2 * kBit61 - 1, 1000},
        {"rows times remainder past 64 bits", 7, kBit61 - 1, kBit61, 5},
        {"far past 64 bits", -7, kBit61 - 1, kBit61, 4096},
        {"negative and past 64 bits", 3, -(kBit61 + 3), kBit61 + 5, 3000},
        {"a start beyond 64 bits", Int128(1) << 100, (std::int64_t{1} << 40) - 1, std::int64_t{1} << 40, 777},
        {"a negative start beyond 64 bits", -(Int128(1) << 90) + 1, -1000003, (std::int64_t{1} << 40) + 9, 513},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        gdi::ExactStepper stepped(c.a, c.b, c.d), skipped = stepped, inTwo = stepped;
        for (std::int64_t i = 0; i < c.rows; ++i) stepped.step();
        skipped.skip(c.rows);
        inTwo.skip(c.rows / 3);
        inTwo.skip(c.rows - c.rows / 3);
        const Int128 n = c.a + Int128(c.rows) * c.b;
        EXPECT_EQ(Int128(stepped.value()), ceilingOf(n, c.d));
        EXPECT_EQ(Int128(stepped.value()) * c.d - Int128(stepped.slack()), n);
        for (const gdi::ExactStepper* s : {&skipped, &inTwo}) {
            EXPECT_EQ(s->value(), stepped.value());
            EXPECT_EQ(s->slack(), stepped.slack());
        }
    }
}

// A line piece works out its lines' tests in 64 bits where fitsIn64()
// admits every line: there they agree with 128 bits, on lines whose
// numerators reach the limit on the piece's first or last row, and a
// numerator or divisor one further is not admitted.
TEST(LineBounds, In64BitsAgreeWith128AtTheLimitTheyAreAdmittedTo) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::mt19937_64 random(31);
    for (const std::int64_t rows : {std::int64_t{1}, std::int64_t{150}, std::int64_t{4096}, kLimit / 3}) {
        SCOPED_TRACE(rows);
        // A line whose numerator is kLimit - 1 in size on row 0 or on row
        // `rows`, and smaller on the other, with a divisor up to kLimit - 1;
        // and the same moved one further from 0 at that row.
        auto atLimit = [&]() {
            const std::int64_t sign = random() % 2 ? 1 : -1, most = sign * (kLimit - 1);
            const std::int64_t step = sign * std::int64_t(random() % std::uint64_t(kLimit / rows));
            const std::int64_t d = random() % 2 ? kLimit - 1 : 1 + std::int64_t(random() % std::uint64_t(kLimit - 1));
            const gdi::Bound line = random() % 2 ? gdi::Bound{most, -step, d} : gdi::Bound{most - step * rows, step, d};
            return std::pair{line, gdi::Bound{line.n0 + sign, line.step, d}};
        };
        for (int i = 0; i < 2000; ++i) {
            const auto [a, further] = atLimit();
            const gdi::Bound b = atLimit().first;
            ASSERT_TRUE(gdi::fitsIn64(a, rows) && gdi::fitsIn64(b, rows));
            EXPECT_FALSE(gdi::fitsIn64(further, rows));
            EXPECT_FALSE(gdi::fitsIn64({a.n0, a.step, kLimit}, rows));
            for (const std::int64_t first : {std::int64_t{0}, rows / 2})
                EXPECT_EQ(gdi::rowAfterMeeting<std::int64_t>(a, b, first, rows + 1),
                          gdi::rowAfterMeeting<Int128>(a, b, first, rows + 1));
            for (const std::int64_t y : {std::int64_t{0}, rows / 2, rows}) {
                EXPECT_EQ(gdi::rightOf<std::int64_t>(a, b, y), gdi::rightOf<Int128>(a, b, y));
                EXPECT_EQ(gdi::rightOf<std::int64_t>(b, a, y), gdi::rightOf<Int128>(b, a, y));
            }
        }
    }
}

bool isFloorOfRoot(UInt128 q, UInt128 k) { return q * q <= k && (q + 1) * (q + 1) > k; }

// Perfect squares and their neighbours, up to the largest square below
// 2^127, and around where the square root changes method (2^50, 2^64).
TEST(IntegerSquareRoot, IsExactAtSquaresAndTheirNeighbours) {
    const UInt128 below127 = (UInt128(1) << 127) - 1;
    const UInt128 roots[] = {1, 2, 3, 4097, (1 << 25) - 1, 1 << 25, (1 << 25) + 1, 94906265, 94906266,
                             (UInt128(1) << 32) - 1, UInt128(1) << 32, 3037000499u, 3037000500u,
                             UInt128(1) << 62, (UInt128(1) << 63) - 1, UInt128(1) << 63,
                             gdi::isqrt(below127) - 1, 13043817825332782212u};
    for (UInt128 q : roots) {
        SCOPED_TRACE(std::to_string(std::uint64_t(q)));
        EXPECT_EQ(gdi::isqrt(q * q - 1), q - 1);
        EXPECT_EQ(gdi::isqrt(q * q), q);
        if (q * q + 1 <= below127) {
            EXPECT_EQ(gdi::isqrt(q * q + 1), q);
        }
    }
    EXPECT_EQ(gdi::isqrt(0), 0u);
    EXPECT_EQ(gdi::isqrt(below127), 13043817825332782212u);
}

TEST(IntegerSquareRoot, IsTheFloorOfTheRootNearTwoToThe127AndEverywhereBelow) {
    std::mt19937_64 random(127);
    const UInt128 below127 = (UInt128(1) << 127) - 1;
    for (int i = 0; i < 20000; ++i) {
        const UInt128 bits = (UInt128(random()) << 64) | random();
        const UInt128 nearTop = below127 - (bits >> 30);
        const UInt128 anywhere = bits >> (1 + random() % 127);
        for (UInt128 k : {nearTop, anywhere})
            ASSERT_TRUE(isFloorOfRoot(gdi::isqrt(k), k)) << std::uint64_t(k >> 64) << ":" << std::uint64_t(k);
    }
    for (int shift : {50, 64}) {
        const UInt128 edge = UInt128(1) << shift;
        for (UInt128 k = edge - 3000; k < edge + 3000; ++k) ASSERT_TRUE(isFloorOfRoot(gdi::isqrt(k), k)) << shift;
    }
}

struct RootsCase {
    const char* name;
    std::int64_t p;
    UInt128 r;
    std::int64_t q;
    UInt128 s;
    int sign;  // of p sqrt(r) + q sqrt(s)
};

TEST(SignOfRoots, IsExactAtTiesAndNextToThem) {
    const UInt128 top = ~UInt128(0);
    const RootsCase cases[] = {
        {"2 sqrt(2) - sqrt(8)", 2, 2, -1, 8, 0},
        {"2 sqrt(2) - sqrt(9)", 2, 2, -1, 9, -1},
        {"2 sqrt(2) - sqrt(7)", 2, 2, -1, 7, 1},
        {"-3 sqrt(5) + sqrt(45)", -3, 5, 1, 45, 0},
        {"-3 sqrt(5) + sqrt(46)", -3, 5, 1, 46, 1},
        {"-3 sqrt(5) + sqrt(44)", -3, 5, 1, 44, -1},
        {"no roots at all", 5, 0, -1, 0, 0},
        {"one root", 0, 7, -2, 3, -1},
        {"signs alike", -3, 2, -4, 3, -1},
        {"widest tie", 3 * kBit61, UInt128(1) << 126, -2 * kBit61, UInt128(9) << 124, 0},
        {"widest, just over", 3 * kBit61, UInt128(1) << 126, -2 * kBit61, (UInt128(9) << 124) + 1, -1},
        {"widest, just under", 3 * kBit61, UInt128(1) << 126, -2 * kBit61, (UInt128(9) << 124) - 1, 1},
        {"largest factors", INT64_MIN, top, INT64_MAX, top, -1},
        {"largest factors, other way", INT64_MAX, top - 1, INT64_MIN, top >> 2, 1},
    };
    for (const RootsCase& c : cases) {
        EXPECT_EQ(gdi::signOfRoots(c.p, c.r, c.q, c.s), c.sign) << c.name;
        EXPECT_EQ(gdi::signOfRoots(c.q, c.s, c.p, c.r), c.sign) << c.name << ", terms swapped";
    }
}

// p + q sqrt(r) at a tie and on either side, small and 200 bits wide.
TEST(SignOfRoots, WithOneRootIsExactAtTiesInEveryWidth) {
    for (int scale : {0, 40, 100, 190}) {
        SCOPED_TRACE(scale);
        const Wide q = Wide(Int128(7)).shifted(scale), p = -(Wide(Int128(21)).shifted(scale));
        EXPECT_EQ(gdi::signWithRoot(p, q, Wide(Int128(9))), 0);
        EXPECT_EQ(gdi::signWithRoot(p, q, Wide(Int128(10))), 1);
        EXPECT_EQ(gdi::signWithRoot(p, q, Wide(Int128(8))), -1);
        EXPECT_EQ(gdi::signWithRoot(-p, -q, Wide(Int128(10))), -1);
    }
}

Int128 randomBelow(std::mt19937_64& random, int bits) {
    const Int128 magnitude = Int128(((UInt128(random()) << 64) | random()) >> (128 - bits));
    return random() % 2 ? -magnitude : magnitude;
}

TEST(FixedInteger, AgreesWithInt128WhereBothFit) {
    std::mt19937_64 random(448);
    for (int i = 0; i < 20000; ++i) {
        const int bits = 1 + int(random() % 62);
        const Int128 a = randomBelow(random, bits), b = randomBelow(random, 62);
        const Wide wa(a), wb(b);
        ASSERT_EQ(wa * wb, Wide(a * b)) << i;
        ASSERT_EQ(-wa, Wide(-a)) << i;
        const Int128 c = randomBelow(random, 126), d = randomBelow(random, 126);
        ASSERT_EQ(Wide(c) + Wide(d), Wide(c + d)) << i;
        ASSERT_EQ(Wide(c) - Wide(d), Wide(c - d)) << i;
        ASSERT_EQ(Wide(c).sign(), (c > 0) - (c < 0)) << i;
        ASSERT_EQ(Wide(a).shifted(64 - bits), Wide(a * (Int128(1) << (64 - bits)))) << i;
    }
}

// The product of two wide numbers, from the products of their 128-bit
// halves placed with shifts and sums: an independent long multiplication.
Wide byHalves(UInt128 xHigh, UInt128 xLow, UInt128 yHigh, UInt128 yLow) {
    auto product = [](UInt128 x, UInt128 y) {  // 128 x 128 bits, from 64-bit pieces
        const UInt128 x1 = x >> 64, x0 = std::uint64_t(x), y1 = y >> 64, y0 = std::uint64_t(y);
        return Wide(x1 * y1).shifted(128) + Wide(x1 * y0).shifted(64) + Wide(x0 * y1).shifted(64) + Wide(x0 * y0);
    };
    return product(xHigh, yHigh).shifted(256) + (product(xHigh, yLow) + product(xLow, yHigh)).shifted(128) +
           product(xLow, yLow);
}

TEST(FixedInteger, MultipliesTheWidestProductsExactly) {
    const Wide one(Int128(1));
    for (int k = 1; k <= 223; ++k) {  // (2^k - 1)^2 = 2^2k - 2^(k+1) + 1, to 2^446
        const Wide m = one.shifted(k) - one, square = one.shifted(2 * k) - one.shifted(k + 1) + one;
        ASSERT_EQ(m * m, square) << k;
        ASSERT_EQ(-m * m, -square) << k;
        ASSERT_EQ((-m) * (-m), square) << k;
        ASSERT_EQ(square.sign(), 1) << k;
        ASSERT_EQ((-square).sign(), -1) << k;
    }
    EXPECT_EQ((one.shifted(446) - one.shifted(446)).sign(), 0);
    std::mt19937_64 random(7);
    for (int i = 0; i < 5000; ++i) {
        // Two numbers of up to 222 bits each: 94-bit high halves.
        const UInt128 xHigh = UInt128(random()) << 30 ^ random(), xLow = UInt128(random()) << 64 | random();
        const UInt128 yHigh = UInt128(random()) << 30 ^ random(), yLow = UInt128(random()) << 64 | random();
        const Wide x = Wide(xHigh).shifted(128) + Wide(xLow), y = Wide(yHigh).shifted(128) + Wide(yLow);
        const Wide expected = byHalves(xHigh, xLow, yHigh, yLow);
        ASSERT_EQ(x * y, expected) << i;
        ASSERT_EQ((-x) * y, -expected) << i;
        ASSERT_EQ(x * y - y * x, Wide()) << i;
    }
}

struct MiterCase {
    const char* name;
    std::int64_t ax, ay, bx, by;
    float limit;
    bool within;
};

// At the limit where each turn's miter stops being kept, the float just
// below it and the limit itself, turns up to the widest directions; and
// limits far beyond any miter.
TEST(MiterLimit, IsDecidedExactlyAtHugeLimits) {
    const std::int64_t k32 = (std::int64_t{1} << 32) - 1, k33 = (std::int64_t{1} << 33) - 1;
    const MiterCase cases[] = {
        {"a small sharp turn, below", 3, -7, -5, 11, 0x1.7010b0p+6f, false},
        {"a small sharp turn, at", 3, -7, -5, 11, 0x1.7010b2p+6f, true},
        {"a near reversal, below", 1000003, 0, -1000003, 7, 0x1.1704c8p+18f, false},
        {"a near reversal, at", 1000003, 0, -1000003, 7, 0x1.1704cap+18f, true},
        {"32-bit directions, below", k32, 12345, -k32, -12344, 0x1.fffffep+32f, false},
        {"32-bit directions, at", k32, 12345, -k32, -12344, 0x1p+33f, true},
        {"the nearest 32-bit reversal, below", k32, k32 - 1, -(k32 - 1), -(k32 - 2), 0x1.fffffep+65f, false},
        {"the nearest 32-bit reversal, at", k32, k32 - 1, -(k32 - 1), -(k32 - 2), 0x1p+66f, true},
        {"the nearest 33-bit reversal, below", k33, k33 - 1, -(k33 - 1), -(k33 - 2), 0x1.fffffep+67f, false},
        {"the nearest 33-bit reversal, at", k33, k33 - 1, -(k33 - 1), -(k33 - 2), 0x1p+68f, true},
        {"a near reversal, the largest limit", k32, 0, -k32, 1, 3.0e38f, true},
        {"a full reversal, the largest limit", k32, 0, -k32, 0, 3.0e38f, false},
        {"a full reversal, 33 bits", k33, k33, -1, -1, 3.0e38f, false},
    };
    for (const MiterCase& c : cases)
        EXPECT_EQ(gdi::miterWithinLimit(c.ax, c.ay, c.bx, c.by, c.limit), c.within) << c.name;
}

// Far from the limit floating point settles the turn; the exact test must
// agree there too, at the widest directions and limits, where its products
// come nearest their bound.
TEST(MiterLimit, TheExactTestAgreesWhereFloatingPointIsSure) {
    std::mt19937_64 random(33);
    const std::int64_t k33 = (std::int64_t{1} << 33) - 1;
    auto component = [&] { return std::uniform_int_distribution<std::int64_t>(-k33, k33)(random); };
    int within = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t ax = component(), ay = component();
        const bool reversal = random() % 4 == 0;  // nearly: the sharpest turns
        const std::int64_t bx = reversal ? std::clamp(-ax + component() / 1024, -k33, k33) : component();
        const std::int64_t by = reversal ? std::clamp(-ay + component() / 1024, -k33, k33) : component();
        const double exponent = std::uniform_real_distribution<double>(0, random() % 2 ? 2 : 127.9)(random);
        const float limit = float(std::exp2(exponent));
        const bool expected = gdi::miterWithinLimit(ax, ay, bx, by, limit);
        within += expected;
        ASSERT_EQ(gdi::miterWithinLimitExactly(ax, ay, bx, by, limit), expected)
            << "(" << ax << ", " << ay << ") to (" << bx << ", " << by << "), limit " << limit;
    }
    EXPECT_GT(within, 2000);
    EXPECT_LT(within, 18000);
}

// Where the floating-point filter sits at its bound, it must leave the
// turn to the exact test, or decide it as that does: at exact ties
// (cos^2 of half the turn 16/25, a limit of 1.25) of directions whose
// squared lengths are odd and above 2^53, and above 2^64, which neither a
// double nor a long double holds; and at all but reversals of such
// directions, at the float nearest the miter's ratio and on either side.
TEST(MiterLimit, AtTheFilterBoundItAgreesWithTheExactTest) {
    struct Turn {
        const char* name;
        std::int64_t ax, ay, bx, by;
    };
    const std::int64_t k53 = 3796251, k65 = (std::int64_t{1} << 28) - 1, k33 = (std::int64_t{1} << 32) + 1;
    const Turn ties[] = {
        {"a tie, lengths^2 above 2^53", 15 * k53, 20 * k53, -15 * (k53 + 2), 20 * (k53 + 2)},
        {"a tie, lengths^2 above 2^65", 15 * k65, 20 * k65, -15 * (k65 - 2), 20 * (k65 - 2)},
    };
    for (const Turn& t : ties) {
        EXPECT_TRUE(gdi::miterWithinLimit(t.ax, t.ay, t.bx, t.by, 1.25f)) << t.name;
        EXPECT_FALSE(gdi::miterWithinLimit(t.ax, t.ay, t.bx, t.by, std::nextafter(1.25f, 0.0f))) << t.name;
    }
    const Turn reversals[] = {
        {"all but a reversal, lengths^2 above 2^53", 94906267, 2, -94906267, 3},
        {"all but a reversal, lengths^2 above 2^64", k33, 2, -k33, 1},
        {"all but a reversal, lengths^2 above 2^65", 15 * k65, 20 * k65, -15 * k65 + 1, -20 * k65},
    };
    for (const Turn& t : reversals) {
        // The ratio^2 2N / (N + d) = 2N (N - d) / cross^2, N = |a||b|.
        const long double n = std::sqrt((long double)(t.ax) * t.ax + (long double)(t.ay) * t.ay) *
                              std::sqrt((long double)(t.bx) * t.bx + (long double)(t.by) * t.by);
        const long double d = (long double)(t.ax) * t.bx + (long double)(t.ay) * t.by;
        const long double cross = (long double)(Int128(t.ax) * t.by - Int128(t.ay) * t.bx);
        const float nearest = float(std::sqrt(2 * n * (n - d)) / std::fabs(cross));
        const float below = std::nextafter(nearest, 0.0f), above = std::nextafter(nearest, 3.0e38f);
        EXPECT_FALSE(gdi::miterWithinLimit(t.ax, t.ay, t.bx, t.by, below)) << t.name;
        EXPECT_TRUE(gdi::miterWithinLimit(t.ax, t.ay, t.bx, t.by, above)) << t.name;
        for (float limit : {below, nearest, above})
            EXPECT_EQ(gdi::miterWithinLimit(t.ax, t.ay, t.bx, t.by, limit),
                      gdi::miterWithinLimitExactly(t.ax, t.ay, t.bx, t.by, limit))
                << t.name << ", limit " << limit;
    }
}

// The chord of directions (-4, 3) * (2^30 - 1) and (5, 12) * 357913941,
// below 2^32 in every component, and a pen 2^31 - 127 wide: its ends are
// whole points, 13/130 and 5/130 of the width along each direction, and so
// is every 11th-by-3rd step between them along its line. Off the line by a
// row, far out to either side, the sign is the right one.
TEST(BevelChord, SidesAreExactAtTheLargestCoordinates) {
    const std::int64_t k = (std::int64_t{1} << 30) - 1, kk = 357913941, j = 16519104;
    const gdi::BevelChord chord{0, 0, -4 * k, 3 * k, 5 * kk, 12 * kk, 130 * j};
    for (std::int64_t m : {std::int64_t{0}, std::int64_t{7}, 7 * j, std::int64_t{-40000000}, std::int64_t{460000000}}) {
        SCOPED_TRACE(m);
        const std::int64_t x = -52 * j + 11 * m, y = 39 * j + 3 * m;  // |x|, |y| < 2^32
        EXPECT_EQ(gdi::Chord(chord).side(x, y), 0);
        EXPECT_GT(gdi::Chord(chord).side(x, y + 1), 0);
        EXPECT_LT(gdi::Chord(chord).side(x, y - 1), 0);
    }
    EXPECT_LT(gdi::Chord(chord).side(0, 0), 0) << "the corner is inside";
}

// F = 2u|o2| + 2v|o1| - w(|o1||o2| + o1.o2) in long double, and how far off
// its rounding can be, roughly.
struct RoughSide {
    long double value;
    long double size;
};
RoughSide roughSide(const gdi::BevelChord& g, std::int64_t x, std::int64_t y) {
    const long double rx = x - g.cx, ry = y - g.cy;
    const long double a = std::sqrt((long double)(g.o1x) * g.o1x + (long double)(g.o1y) * g.o1y);
    const long double b = std::sqrt((long double)(g.o2x) * g.o2x + (long double)(g.o2y) * g.o2y);
    const long double u = g.o1x * rx + g.o1y * ry, v = g.o2x * rx + g.o2y * ry;
    const long double dot = (long double)(g.o1x) * g.o2x + (long double)(g.o1y) * g.o2y;
    return {2 * u * b + 2 * v * a - g.width * (a * b + dot),
            2 * std::fabs(u) * b + 2 * std::fabs(v) * a + g.width * (a * b + std::fabs(dot))};
}

// Far from the chord, where floating point is sure of the side, at the
// largest coordinates: the exact test's numbers are then near their bound.
TEST(BevelChord, FarPointsAreOnTheSideFloatingPointSees) {
    std::mt19937_64 random(32);
    const std::int64_t k32 = (std::int64_t{1} << 32) - 1;
    auto whole = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
    };
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t cx = whole(INT32_MIN, INT32_MAX), cy = whole(INT32_MIN, INT32_MAX);
        const gdi::BevelChord g{cx, cy, whole(-k32, k32), whole(-k32, k32), whole(-k32, k32), whole(-k32, k32),
                                whole(1, INT32_MAX)};
        const std::int64_t x = cx + (whole(0, 1) ? k32 : -k32), y = cy + whole(-k32, k32);
        const RoughSide f = roughSide(g, x, y);
        if (std::fabs(f.value) < 1e-9L * f.size) continue;
        ++checked;
        ASSERT_EQ(gdi::Chord(g).side(x, y), f.value > 0 ? 1 : -1) << i;
    }
    EXPECT_GT(checked, 19000);
}

// Random chords, small and far, steep and nearly upright, against a plain
// scan of every column of a row and every row of a column.
class Chords {
public:
    explicit Chords(unsigned seed) : random_(seed) {}

    gdi::BevelChord next() {
        const std::int64_t scale = std::int64_t{1} << whole(0, 31);
        const std::int64_t o1x = whole(-scale, scale), o1y = whole(-scale, scale);
        std::int64_t o2x = whole(-scale, scale), o2y = whole(-scale, scale);
        switch (whole(0, 4)) {
            case 0: o2x = -o1x, o2y = o1y; break;                      // mirrored: upright
            case 1: o2x = -o1x * 3, o2y = o1y * 3; break;              // mirrored and longer
            case 2: o2x = -o1x + whole(-1, 1), o2y = o1y; break;       // nearly upright
            case 3: return withWholeEnds();
            default: break;
        }
        const std::int64_t width = whole(0, 1) ? whole(1, 200) : whole(1, INT32_MAX);
        return {whole(-40, 104), whole(-40, 104), o1x, o1y, o2x, o2y, width};
    }

private:
    // Directions of whole lengths and a width that puts both ends of the
    // chord on whole pixels: where it meets rows and columns exactly.
    gdi::BevelChord withWholeEnds() {
        static constexpr std::int64_t kTriples[][3] = {{3, 4, 5}, {5, 12, 13}, {8, 15, 17}, {7, 24, 25}, {0, 1, 1}};
        auto direction = [&](std::int64_t& x, std::int64_t& y) {
            const auto& t = kTriples[whole(0, 4)];
            const std::int64_t scale = whole(1, 1 << whole(0, 26));
            const bool swapped = whole(0, 1);
            x = (swapped ? t[1] : t[0]) * scale * (whole(0, 1) ? 1 : -1);
            y = (swapped ? t[0] : t[1]) * scale * (whole(0, 1) ? 1 : -1);
            return t[2];
        };
        gdi::BevelChord g{whole(-10, 74), whole(-10, 74), 0, 0, 0, 0, 0};
        const std::int64_t c1 = direction(g.o1x, g.o1y), c2 = direction(g.o2x, g.o2y);
        g.width = 2 * c1 * c2 * whole(1, 6);
        return g;
    }

    std::int64_t whole(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }
    std::mt19937_64 random_;
};

// Where one length is whole (a segment along a row or a column, or of a
// Pythagorean direction), the side test keeps one root; it must agree with
// both kept, on pixels near the chord and on it: chords with whole ends
// have pixels exactly on them.
TEST(BevelChord, WithAWholeLengthItsSideIsThatOfBothRoots) {
    Chords chords(20261222);
    std::mt19937_64 random(5);
    auto whole = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(random); };
    int onIt = 0;
    for (int i = 0; i < 3000; ++i) {
        gdi::BevelChord g = chords.next();
        if (i % 2) g.o1x = 0, g.o1y = whole(1, 1 << 20) * (whole(0, 1) ? 1 : -1);  // along a column
        if ((g.o1x == 0 && g.o1y == 0) || (g.o2x == 0 && g.o2y == 0)) continue;
        const gdi::Chord chord(g);
        for (int k = 0; k < 40; ++k) {
            const std::int64_t x = g.cx + whole(-40, 40), y = g.cy + whole(-40, 40);
            const int side = chord.sideWithBothRoots(x, y);
            onIt += side == 0;
            ASSERT_EQ(chord.side(x, y), side) << "chord " << i << ", pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(onIt, 0) << "some pixels lie on a chord";
}

// A chord's rows (one across no column) or its bound on each row of a
// square of 64 pixels and a pixel around, against a plain scan; whether
// the chord is across no column.
constexpr std::int64_t kSide = 64;
bool expectBoundsMatchScan(const gdi::BevelChord& g, const std::string& name) {
    const gdi::Chord chord(g);
    const std::string where = name + ": corner (" + std::to_string(g.cx) + ", " + std::to_string(g.cy) + "), o1 (" +
                              std::to_string(g.o1x) + ", " + std::to_string(g.o1y) + "), o2 (" + std::to_string(g.o2x) +
                              ", " + std::to_string(g.o2y) + "), width " + std::to_string(g.width);
    if (chord.xSign() == 0) {
        const auto [first, end] = chord.rowsInside(-2, kSide + 2);
        for (std::int64_t y = -2; y < kSide + 2; ++y)
            EXPECT_EQ(y >= first && y < end, chord.inside(g.cx, y)) << where << ", row " << y;
        return true;
    }
    for (std::int64_t y = -2; y < kSide + 2; ++y) {
        std::int64_t scanned = -1;
        auto passes = [&](std::int64_t x) { return chord.xSign() < 0 ? chord.inside(x, y) : !chord.inside(x, y); };
        while (scanned < kSide + 1 && !passes(scanned)) ++scanned;
        EXPECT_EQ(chord.bound(y, kSide), scanned) << where << ", row " << y;
    }
    return false;
}

TEST(BevelChord, RowAndColumnBoundsMatchAPixelScan) {
    Chords chords(20261221);
    int upright = 0;
    for (int i = 0; i < 400 && !HasFailure(); ++i) {
        const gdi::BevelChord g = chords.next();
        if ((g.o1x == 0 && g.o1y == 0) || (g.o2x == 0 && g.o2y == 0)) continue;
        upright += expectBoundsMatchScan(g, "chord " + std::to_string(i));
    }
    EXPECT_GT(upright, 100) << "the upright chords are a case of their own";
}

// Chords whose corner lies 2^27 off the square and which cross it 2^27
// from their corner, where the floating-point placing of the chord is
// coarsest: a steep one, of directions whose squared lengths are odd and
// above 2^53, and ones all but level and all but upright. Each crosses
// the square's columns on some of its rows.
TEST(BevelChord, BoundsFarFromTheCornerMatchAPixelScan) {
    const std::int64_t k = std::int64_t{1} << 27, k26 = std::int64_t{1} << 26, k22 = std::int64_t{1} << 22;
    const gdi::BevelChord chords[] = {
        {-k, 24, 94906267, 2, 2, 94906267, 268435514},
        {32, -k, -k26, k26 - 1, k26 + k22, k26 - 1, 385464159},
        {k + 32, 24, 1 - k26, -k26, 1 - k26, k26 + k22, 385464090},
    };
    for (const gdi::BevelChord& g : chords) {
        EXPECT_FALSE(expectBoundsMatchScan(g, "a chord far from its corner"));
        const gdi::Chord chord(g);
        int crossing = 0;
        for (std::int64_t y = 0; y < kSide; ++y) crossing += chord.bound(y, kSide) > 0 && chord.bound(y, kSide) < kSide;
        EXPECT_GT(crossing, 0) << "the chord of corner (" << g.cx << ", " << g.cy << ") crosses no row of the square";
    }
}

}  // namespace
