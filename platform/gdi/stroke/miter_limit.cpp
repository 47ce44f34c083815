#include "gdi/stroke/miter_limit.h"

#include "gdi/exact/exact_division.h"
#include "gdi/exact/float_error.h"
#include "gdi/exact/wide_integer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    // s and t scaled alike, t up to its sign: only their squares count.
    const Exact mm{Int128(m)};
    const Exact sScaled = e < 0 ? mm : mm.shifted(e);
    const Exact tScaled = e < 0 ? Exact((Int128(2) << -e) - Int128(m)) : sScaled - Exact(Int128(2));
    const int c = (sScaled * sScaled * d * d - tScaled * tScaled * lengths).sign();
    if (tSign > 0) return dot > 0 && c >= 0;
    return dot >= 0 || c <= 0;
}

}  // namespace

// Floating point settles the test T = s(N + d) - 2N where its sign is
// sure (float_error.h), in long double: N' = sqrt(|a|^2) sqrt(|b|^2) takes
// 7 roundings (3 for each root of a converted square, the product), N' + d'
// 8 (d converted), its product with s (exact) 9, and the difference with
// 2N' (a doubling, exact) 10; the magnitude is s(N + |d|) + 2N.
bool miterWithinLimit(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit) {
    const Int128 dot = Int128(ax) * bx + Int128(ay) * by;
    const UInt128 lengthA = squaredLength(ax, ay), lengthB = squaredLength(bx, by);
    const double s = limit * limit;  // exact: a float's square fits a double
    const long double n = std::sqrt((long double)lengthA) * std::sqrt((long double)lengthB);
    const long double magnitude = s * (n + std::fabs((long double)dot)) + 2 * n;
    const Rough<long double> test = rough<10>(s * (n + (long double)dot) - 2 * n, magnitude);
    // Sure of its sign, T > 0 holds only where N + d > 0.
    if (test.sign() != 0) return test.sign() > 0;
    return exactly(dot, lengthA, lengthB, s);
}

bool miterWithinLimitExactly(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit) {
    return exactly(Int128(ax) * bx + Int128(ay) * by, squaredLength(ax, ay), squaredLength(bx, by), limit * limit);
}

}  // namespace gdi
