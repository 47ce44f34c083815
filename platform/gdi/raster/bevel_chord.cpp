#include "gdi/raster/bevel_chord.h"

#include "gdi/exact/root_sign.h"
#include "gdi/exact/wide_integer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace gdi {

namespace {

// How wide the side test's numbers get. Coordinates are 32-bit, so each
// component of o1 and o2 (a segment's direction) and of p - corner is the
// difference of two of them, below 2^32 in size; the width is below 2^31.
// Term by term, as bits of magnitude (a product adds them; a sum or
// difference of two adds one; a difference of two nonnegatives adds none;
// the side test below names px, qx, py, qy, P and Q):
constexpr int kComponent = 32, kWidth = 31;                           // o1x, ..., x - cx; w
constexpr int kSquare = 2 * kComponent + 1, kUV = 2 * kComponent + 1;  // A = |o1|^2, B, o1.o2; u, v: 65
constexpr int kPx = kUV + 1, kQx = kWidth;                    // X = 2u - w sqrt(A): 66, 31
constexpr int kPy = kWidth + kSquare, kQy = kUV + 1;          // Y = -w o1.o2 + 2v sqrt(A): 96, 66
constexpr int kX2 = std::max(2 * kPx, 2 * kQx + kSquare);     // px^2, qx^2 A: 132
constexpr int kY2 = std::max(2 * kPy, 2 * kQy + kSquare);     // py^2, qy^2 A: 197
constexpr int kP = std::max(kX2 + 1 + kSquare, kY2 + 1);      // (px^2 + qx^2 A) B - (py^2 + qy^2 A): 198
constexpr int kQ = std::max(kPx + kQx + kSquare, kPy + kQy) + 2;  // 2 (px qx B - py qy): 164
constexpr int kDeepest = std::max(2 * kP, 2 * kQ + kSquare);  // P^2, Q^2 A: 396
static_assert(kX2 == 132 && kY2 == 197 && kP == 198 && kQ == 164 && kDeepest == 396);
// Every value the side test forms is below 2^kDeepest.
using Exact = IntegerBelow<kDeepest>;
static_assert(Exact::kMagnitudeBits >= kDeepest && sizeof(Exact) == 7 * 8);

// The smallest x in [first, last) where `passes` holds, given that it holds
// from some x on; `last` when it holds nowhere.
template <class Test>
std::int64_t firstPassing(std::int64_t first, std::int64_t last, Test passes) {
    while (first < last) {
        const std::int64_t mid = first + (last - first) / 2;
        if (passes(mid)) last = mid;
        else first = mid + 1;
    }
    return first;
}

// Whole numbers [first, last], from `origin` on, that hold ceil(t) and floor(t) + 1 for t
// within `error` units of `value`, together below 2^63 in size (float_error.h).
Chord::Span spanOf(std::int64_t value, std::int64_t error, std::int64_t origin) {
    return {origin - ((error - value) >> 32), origin + ((value + error) >> 32) + 1};
}

}  // namespace

// The chord's line in floating point (float_error.h), from components and
// a width below 2^53, exact as doubles: a' = sqrt(o1x^2 + o1y^2) takes 3
// roundings (the squares, their sum, the root), and so b'; alpha' = 2(o1x
// b' + o2x a') 5, of magnitude 2(|o1x| b' + |o2x| a'), and so beta'; o1.o2
// 2, of magnitude |o1x o2x| + |o1y o2y|; gamma' = -w(a' b' + o1.o2) 9, of
// magnitude w(a' b' + |o1x o2x| + |o1y o2y|). A row's crossing is made of
// quotients of these, bounded as such.
Chord::Chord(const BevelChord& g) : geometry_(g) {
    a_ = squaredLength(g.o1x, g.o1y), b_ = squaredLength(g.o2x, g.o2y);
    dot_ = Int128(g.o1x) * g.o2x + Int128(g.o1y) * g.o2y;
    const double o1x = double(g.o1x), o1y = double(g.o1y), o2x = double(g.o2x), o2y = double(g.o2y);
    const double rootA = std::sqrt(o1x * o1x + o1y * o1y), rootB = std::sqrt(o2x * o2x + o2y * o2y);
    auto coefficient = [&](double p, double q) {  // 2(p b' + q a')
        return rough<5>(2 * (p * rootB + q * rootA), 2 * (std::fabs(p) * rootB + std::fabs(q) * rootA));
    };
    const Rough<> alpha = coefficient(o1x, o2x);
    beta_ = coefficient(o1y, o2y);
    const double w = double(g.width), dotSize = std::fabs(o1x * o2x) + std::fabs(o1y * o2y);
    gamma_ = rough<9>(-w * (rootA * rootB + (o1x * o2x + o1y * o2y)), w * (rootA * rootB + dotSize));
    // On rows |dy| < `rows`, t's units and their error stay below 2^63: the
    // corner's are below 2^61 + 4, and the row's times |dy| below 2^62.
    const auto atCorner = unitsOf(quotient(-gamma_, alpha)), perRow = unitsOf(quotient(-beta_, alpha));
    if (atCorner && perRow) {
        const int bits = std::bit_width(std::uint64_t(std::abs(perRow->value) + perRow->error));
        crossing_ = {*atCorner, *perRow, std::int64_t{1} << (62 - bits)};
    }
    // A whole root r of A lies within a' 's error of it, 5u a' with a'
    // below 2^33, far less than a half: so r is a' rounded.
    auto wholeRoot = [](double root, UInt128 square) {
        const auto r = std::int64_t(root + 0.5);
        return UInt128(r) * UInt128(r) == square ? r : 0;
    };
    rootA_ = wholeRoot(rootA, a_), rootB_ = wholeRoot(rootB, b_);
    // The slope's signs: alpha's and beta's, where floating point is sure.
    xSign_ = alpha.sign() != 0 ? alpha.sign() : signOfRoots(g.o1x, b_, g.o2x, a_);
    ySign_ = beta_.sign() != 0 ? beta_.sign() : signOfRoots(g.o1y, b_, g.o2y, a_);
}

// F = X sqrt(B) + Y with X = 2u - w sqrt(A) and Y = 2v sqrt(A) - w g.
// Where a length is whole, one root is left: with sqrt(A) = r,
// F = (2u - w r) sqrt(B) + (2v r - w g); with sqrt(B) = r,
// F = (2u r - w g) + (2v - w r) sqrt(A). The whole parts are below 2^100
// (2v r and w g below 2^99 and 2^96) and the root's factors below 2^67,
// so their squares, times a length below 2^65, are below 2^201: 256 bits
// hold them, against the 448 of both roots.
int Chord::side(std::int64_t x, std::int64_t y) const {
    if (rootA_ == 0 && rootB_ == 0) return sideWithBothRoots(x, y);
    using Number = FixedInteger<4>;
    const BevelChord& g = geometry_;
    const Int128 rx = Int128(x) - g.cx, ry = Int128(y) - g.cy;
    const Int128 u = g.o1x * rx + g.o1y * ry, v = g.o2x * rx + g.o2y * ry, w = g.width;
    if (rootA_ != 0) return signWithRoot(Number(2 * v * rootA_ - w * dot_), Number(2 * u - w * rootA_), Number(b_));
    return signWithRoot(Number(2 * u * rootB_ - w * dot_), Number(2 * v - w * rootB_), Number(a_));
}

// In integers wide enough for every case (see the top of this file).
int Chord::sideWithBothRoots(std::int64_t x, std::int64_t y) const {
    const BevelChord& g = geometry_;
    const Int128 rx = Int128(x) - g.cx, ry = Int128(y) - g.cy;
    const Int128 u = g.o1x * rx + g.o1y * ry, v = g.o2x * rx + g.o2y * ry;
    const Exact lengthA(a_), lengthB(b_), width(Int128(g.width));
    const Exact px(2 * u), qx = -width, py = -width * Exact(dot_), qy(2 * v);
    return signOfSum(signWithRoot(px, qx, lengthA), signWithRoot(py, qy, lengthA), [&] {
        // X^2 B - Y^2 = P + Q sqrt(A).
        const Exact p = (px * px + qx * qx * lengthA) * lengthB - py * py - qy * qy * lengthA;
        const Exact q = Exact(Int128(2)) * (px * qx * lengthB - py * qy);
        return signWithRoot(p, q, lengthA);
    });
}

bool Chord::inside(std::int64_t x, std::int64_t y) const {
    const int s = side(x, y);
    return s != 0 ? s < 0 : xSign_ < 0 || (xSign_ == 0 && ySign_ < 0);
}

// Across no column F = beta (y - y*), with y* the chord's row: so the rows
// above it are inside when beta > 0, those below when beta < 0; the row
// where that changes is where floating point places the chord, within a
// row or two, and exact tests settle which.
std::pair<std::int64_t, std::int64_t> Chord::rowsInside(std::int64_t first, std::int64_t end) const {
    if (ySign_ == 0) return inside(geometry_.cx, first) ? std::pair{first, end} : std::pair{first, first};
    const bool aboveInside = ySign_ > 0;
    std::int64_t lo = first, hi = end;  // the first row below the chord
    if (const std::optional<Units> row = unitsOf(quotient(-gamma_, beta_))) {
        const Span rows = spanOf(row->value, row->error, geometry_.cy);
        lo = std::clamp(rows.first, first, end), hi = std::clamp(rows.second, lo, end);
    }
    const std::int64_t below =
        firstPassing(lo, hi, [&](std::int64_t y) { return inside(geometry_.cx, y) != aboveInside; });
    return aboveInside ? std::pair{first, below} : std::pair{below, end};
}

std::int64_t Chord::bound(std::int64_t y, std::int64_t width) const {
    std::int64_t first = -1, last = width + 1;
    if (const std::optional<Span> columns = roughBound(y))
        first = std::clamp(columns->first, first, last), last = std::clamp(columns->second, first, last);
    // Settled exactly: the least column in [first, last] where the inside starts (or stops); `last` if none.
    return firstPassing(first, last, [&](std::int64_t x) { return xSign_ < 0 ? inside(x, y) : !inside(x, y); });
}

// On row y = cy + dy: t's units are those at the corner's row and dy
// times what a row adds, their errors added, |dy| times the row's.
std::optional<Chord::Span> Chord::roughBound(std::int64_t y) const {
    const std::int64_t dy = y - geometry_.cy, rows = dy < 0 ? -dy : dy;
    if (!crossing_ || rows >= crossing_->rows) return std::nullopt;
    const Crossing& c = *crossing_;
    return spanOf(c.atCorner.value + c.perRow.value * dy, c.atCorner.error + c.perRow.error * rows, geometry_.cx);
}

}  // namespace gdi
