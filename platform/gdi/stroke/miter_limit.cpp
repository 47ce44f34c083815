#include "gdi/stroke/miter_limit.h"

#include "gdi/exact/exact_division.h"
#include "gdi/exact/wide_integer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gdi {

namespace {

// How wide the exact test's numbers get, for direction components below
// 2^33 in size and s = limit^2 >= 1 (bits of magnitude, term by term):
//   |a|^2, |b|^2, |a.b| < 2^67, so N^2 = |a|^2 |b|^2 < 2^134 and d^2 < 2^134;
//   s is capped below 2^136 (see below), so with s = m 2^e, m < 2^53:
//     for e >= 0, s and |t| = |2 - s| are below 2^136, and (s d)^2 and
//     (t N)^2 are below 2^(272 + 134) = 2^406;
//     for e < 0, both are scaled by 2^(-2e): m < 2^53 and, as s >= 1 means
//     2^(-e) <= m, |2^(1-e) - m| < 2^54, so the products are below 2^242.
// The cap: the test is s(N + d) >= 2N. Without a full reversal N + d > 0,
// and if the directions are not parallel, N + d = cross^2 / (N - d) with a
// whole cross product, at least 1 / (2N); so 2N / (N + d) <= 4 N^2 < 2^136:
// from s = 2^136 on every miter but a full reversal's is within the limit.
constexpr int kSquares = 67, kCapBits = 2 * kSquares + 2;                    // 136
constexpr int kDeepest = std::max(2 * kCapBits + 2 * kSquares, 2 * 54 + 2 * kSquares);  // 406
static_assert(kCapBits == 136 && kDeepest == 406);
using Exact = IntegerBelow<kDeepest>;
static_assert(Exact::kMagnitudeBits >= kDeepest);

// s = limit^2 exactly, as m * 2^e; t = 2 - s. With d = a.b and
// N^2 = |a|^2 |b|^2, the test s(N + d) >= 2N is s d >= t N: by the signs,
// or by comparing (s d)^2 with (t N)^2, both scaled by 2^(-2e) when e < 0.
bool exactly(Int128 dot, UInt128 lengthA, UInt128 lengthB, double s) {
    const Exact d(dot), lengths = Exact(lengthA) * Exact(lengthB);
    if (s >= std::ldexp(1.0, kCapBits)) return dot >= 0 || (d * d - lengths).sign() < 0;  // d > -N
    int exponent = 0;
    const double fraction = std::frexp(s, &exponent);
    const auto m = std::uint64_t(std::ldexp(fraction, 53));
    const int e = exponent - 53;  // s = m * 2^e
    const int tSign = s < 2.0 ? 1 : (s > 2.0 ? -1 : 0);
    if (tSign == 0) return dot >= 0;
    // |s| and |t|, scaled alike.
    const Exact mm{Int128(m)}, two{Int128(2)};
    const Exact sScaled = e < 0 ? mm : mm.shifted(e);
    const Exact tScaled = e < 0 ? Exact(Int128(tSign) * (Int128(2) << -e) - Int128(tSign) * Int128(m)) : sScaled - two;
    const Exact difference = sScaled * sScaled * d * d - tScaled * tScaled * lengths;
    const int c = difference.sign();
    if (tSign > 0) return dot > 0 && c >= 0;
    return dot >= 0 || c <= 0;
}

}  // namespace

// Floating point settles the test T = s(N + d) - 2N where it is clear of
// zero by more than its error. Each long double operation rounds by at
// most u (half its epsilon) of its result's size, a conversion from a wide
// integer by at most 2u: so N' = sqrt(|a|^2) sqrt(|b|^2) is within 5u of
// N (2u for each root, whose input's 2u it halves, and u for the
// product), d' within 2u of d, their sum within 6u of N + |d|, its
// product with s (exact) within 7u of s(N + |d|), 2N' within 5u of 2N,
// and the difference rounds by u of |T| <= M = s(N + |d|) + 2N: T' is
// within 8u M of T. M' itself is within a few u of M, so 16u M' bounds
// the error; a miter's N and s stay far inside the range of the type.
bool miterWithinLimit(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit) {
    const Int128 dot = Int128(ax) * bx + Int128(ay) * by;
    const UInt128 lengthA = squaredLength(ax, ay), lengthB = squaredLength(bx, by);
    const double s = limit * limit;  // exact: a float's square fits a double
    const long double n = std::sqrt((long double)lengthA) * std::sqrt((long double)lengthB);
    const long double margin = s * (n + std::fabs((long double)dot)) + 2 * n;
    const long double test = s * (n + (long double)dot) - 2 * n;
    constexpr long double kU = std::numeric_limits<long double>::epsilon() / 2;
    // Clear of zero, T > 0 holds only where N + d > 0.
    if (std::fabs(test) > 16 * kU * margin) return test > 0;
    return exactly(dot, lengthA, lengthB, s);
}

bool miterWithinLimitExactly(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit) {
    return exactly(Int128(ax) * bx + Int128(ay) * by, squaredLength(ax, ay), squaredLength(bx, by), limit * limit);
}

}  // namespace gdi
