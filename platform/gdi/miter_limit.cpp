#include "miter_limit.h"

#include "exact_division.h"
#include "wide_integer.h"

#include <cmath>
#include <cstdint>

namespace gdi {

namespace {

UInt128 magnitude(Int128 v) { return v < 0 ? UInt128(-v) : UInt128(v); }

// s = limit^2 exactly, as m * 2^e; t = 2 - s. With d = a.b and
// N^2 = |a|^2 |b|^2, the test s(N + d) >= 2N is s d >= t N: by the signs,
// or by comparing (s d)^2 with (t N)^2, both scaled by 2^(-2e) when e < 0.
bool exactly(Int128 dot, UInt128 lengthA, UInt128 lengthB, double s) {
    int exponent = 0;
    const double fraction = std::frexp(s, &exponent);
    const auto m = std::uint64_t(std::ldexp(fraction, 53));
    const int e = exponent - 53;  // s = m * 2^e
    // |s| and |t|, scaled alike.
    const Natural sScaled = e < 0 ? Natural(m) : Natural(m).shifted(e);
    const int tSign = s < 2.0 ? 1 : (s > 2.0 ? -1 : 0);
    if (tSign == 0) return dot >= 0;
    const Natural tScaled = e < 0 ? Natural(tSign > 0 ? (std::uint64_t(2) << -e) - m : m - (std::uint64_t(2) << -e))
                                  : Natural(m).shifted(e) - Natural(2);
    const Natural left = sScaled * sScaled * Natural(magnitude(dot)) * Natural(magnitude(dot));
    const Natural right = tScaled * tScaled * Natural(lengthA) * Natural(lengthB);
    if (tSign > 0) return dot > 0 && compare(left, right) >= 0;
    return dot >= 0 || compare(left, right) <= 0;
}

}  // namespace

bool miterWithinLimit(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit) {
    const Int128 dot = Int128(ax) * bx + Int128(ay) * by;
    const UInt128 lengthA = squaredLength(ax, ay), lengthB = squaredLength(bx, by);
    const double s = limit * limit;  // exact: a float's square fits a double
    const long double n = std::sqrt((long double)lengthA) * std::sqrt((long double)lengthB);
    const long double margin = s * (n + std::fabs((long double)dot)) + 2 * n;
    const long double test = s * (n + (long double)dot) - 2 * n;
    if (std::fabs(test) > margin * 1e-12L) return test > 0 && n + (long double)dot > 0;
    return exactly(dot, lengthA, lengthB, s);
}

}  // namespace gdi
