// Exact arithmetic: a floating-point value with a bound on how far it is
// from the exact value it stands for, under the one rule that every
// floating-point filter in front of an exact test uses (docs/design.md).
//
// The rule. Each operation in floating point rounds to nearest, so its
// result is the exact one times (1 + e) with |e| <= u, the unit roundoff
// (2^-53 for double, 2^-64 for long double). A whole number converted
// lands on either neighbour (C++ lets it pick), within one unit in the last
// place, 2u of its size: as much as two roundings; one below 2^53 in size
// converts exactly, as does a scaling by a power of two. A product of n
// such factors (1 + e), any of them inverted, lies within
// gamma_n = n u / (1 - n u) of 1 for n u < 1. So for an expression in
// whole numbers made of +, -, *, / and square roots, where no divisor and
// no radicand has a difference in it (so those carry only such factors),
// the computed value v is within gamma_n M of the exact x, with
//   n: the roundings on its way, counted from the inputs: a conversion 2
//      (or 0, as above); a sum or difference one more than the larger
//      count of its terms; a product or quotient one more than the counts
//      of both added; a root one more than its radicand's;
//   M: the expression with every input taken by its size and every - as
//      a +, evaluated in floating point alongside (or any larger value so
//      evaluated from sizes, with at most n roundings): as every term is
//      then at least 0, the exact M is within a factor 1 + gamma_n of it.
// rough<n>(v, M) takes the error as (n + 2) u M. That holds gamma_n
// (1 + gamma_n) M, and beyond it u (|v| + error), which is what rounding
// v - error and v + error can cost: so lower() and upper(), as computed,
// bracket x. What is left over is u M less terms of order n^2 u^2 M, so
// it holds for n up to 1 000. The values the layer forms are 0 or between
// 2^-200 and 2^400 in size, so nothing underflows or overflows. A larger
// error keeps the bracket.
//
// Where a divisor is a difference (nearly parallel lines, a chord nearly
// along the rows), the quotient is bounded from both Roughs (quotient()),
// as are products of Roughs (times()). Each of those
// computes its error in a few roundings, each of which can make it
// smaller by a factor 1 - u; kCover, 1 + 32u, makes up for up to 16 of
// them, and each adds 3u of the result's size: u for its own rounding, u
// for the rounding of its ends, and u to spare for the factor 1/(1 - u).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace gdi {

// The unit roundoff of a floating-point type: half its epsilon.
template <class F>
inline constexpr F kUnitRoundoff = std::numeric_limits<F>::epsilon() / 2;

// A value v and an error e with |v - x| + u (|v| + e) <= e for the exact
// value x that v stands for: v - e and v + e, each rounded, bracket x.
template <class F = double>
struct Rough {
    F value = 0;
    F error = 0;

    F lower() const { return value - error; }
    F upper() const { return value + error; }
    // The exact value's sign where the bracket is sure of it, else 0.
    int sign() const { return lower() > 0 ? 1 : (upper() < 0 ? -1 : 0); }
    // Whether the bracket lies within 2^50 of 0, where every whole number
    // is exact and floorOf() takes its ends.
    bool small() const { return std::fabs(value) + error < F(0x1p50); }
    Rough operator-() const { return {-value, error}; }
};

// The error of an expression's value in floating point, of n roundings
// and magnitude M as counted and evaluated above; and the value with it.
template <int n, class F>
F roundingError(F magnitude) {
    static_assert(n >= 0 && n <= 1000, "the rule's margin holds up to 1 000 roundings");
    return F((n + 2) * kUnitRoundoff<F>) * magnitude;
}
template <int n, class F>
Rough<F> rough(F value, F magnitude) { return {value, roundingError<n>(magnitude)}; }

// A result v of Roughs, of magnitude `size`: the error their errors carry
// into it, widened for its own rounding and its error's (see above).
template <class F>
Rough<F> covered(F v, F carried, F size) {
    constexpr F kCover = 1 + 32 * kUnitRoundoff<F>, kOwn = 3 * kUnitRoundoff<F>;
    return {v, (carried + kOwn * size) * kCover};
}

// a times c, a value exact in floating point: off by |c| times a's error
// and by the rounding of the product.
template <class F>
Rough<F> times(const Rough<F>& a, F c) {
    const F v = a.value * c;
    return covered(v, std::fabs(c) * a.error, std::fabs(v));
}

// n / d, or nothing where d may be 0. With n', d' the values and En, Ed
// the errors, n / d - n' / d' = ((n - n') d' + n' (d' - d)) / (d d'), so
//   |n / d - n' / d'| <= (En + |n' / d'| Ed) / |d| <= (En + |n' / d'| Ed) / (|d'| - Ed),
// and the quotient t' rounds by u of it: |n' / d'| <= |t'| / (1 - u), which
// |t'| (1 + 4u), rounded, still bounds.
template <class F>
std::optional<Rough<F>> quotient(const Rough<F>& n, const Rough<F>& d) {
    const F divisor = std::fabs(d.value) - d.error;
    if (!(divisor > 0)) return std::nullopt;
    const F t = n.value / d.value, size = std::fabs(t) * (1 + 4 * kUnitRoundoff<F>);
    return covered(t, (n.error + size * d.error) / divisor, size);
}

// A Rough below 2^28 in size as whole units of 2^-32, which sums and
// products of 64-bit integers carry on exactly: the exact value's units
// lie within `error` of `value`, as scaling by a power of two is exact and
// truncating moves the value and the error by less than a unit each. Both
// are at most 2^60 + 2; nothing for a larger Rough.
struct Units { std::int64_t value, error; };
inline std::optional<Units> unitsOf(const std::optional<Rough<>>& r) {
    if (!r || !(std::fabs(r->value) + r->error < 0x1p28)) return std::nullopt;
    return Units{std::int64_t(r->value * 0x1p32), std::int64_t(r->error * 0x1p32) + 2};
}

}  // namespace gdi
