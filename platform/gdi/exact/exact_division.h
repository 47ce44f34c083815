// Exact arithmetic: whole numbers wider than 64 bits, and division and square roots that
// round exactly.
//
// Every crossing the scan converters find is a floor or a ceiling of a
// quotient of whole numbers, so which pixels an area covers never depends
// on rounding.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace gdi {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// floor(v) and ceil(v) for |v| below 2^62, by the conversion to a whole
// number, which drops the fraction: no call to the C library's floor.
inline std::int64_t floorOf(double v) {
    const auto whole = std::int64_t(v);
    return whole - (double(whole) > v);
}
inline std::int64_t ceilOf(double v) { return -floorOf(-v); }

// Most values fit 64 bits, where division and conversion are one
// instruction each.
inline bool fits64(Int128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

// v as a double, rounded as any whole number converted is.
inline double toDouble(Int128 v) { return fits64(v) ? double(std::int64_t(v)) : double(v); }

// Floor and ceiling of n / d for d > 0, in 64 or 128 bits; in 128, values
// that fit 64 take its division.
template <class T>
T floorDiv(T n, std::type_identity_t<T> d) {
    if constexpr (sizeof(T) > sizeof(std::int64_t))
        if (fits64(n) && fits64(d)) return floorDiv<std::int64_t>(std::int64_t(n), std::int64_t(d));
    const T q = n / d;
    return q * d > n ? q - 1 : q;
}
template <class T>
T ceilDiv(T n, std::type_identity_t<T> d) {
    if constexpr (sizeof(T) > sizeof(std::int64_t))
        if (fits64(n) && fits64(d)) return ceilDiv<std::int64_t>(std::int64_t(n), std::int64_t(d));
    const T q = n / d;
    return q * d < n ? q + 1 : q;
}

// floor(sqrt(k)), exactly, for k below 2^127.
//
// Why the double's root and one Newton step are enough. Let r = sqrt(k).
// Below 2^50, k is exact as a double and its root is rounded once, by at
// most u r < 2^-53 2^25 = 2^-28 (u = 2^-53); a root that is not whole lies
// more than 1/(2r + 1) > 2^-27 from the nearest whole number (as
// sqrt(n^2 + 1) > n + 1/(2n + 1) and sqrt(n^2 - 1) < n - 1/(2n)), and a
// whole root is exact. Truncated, the double is floor(r).
// From 2^50 on, converting k is off by less than 2u of it and the root
// rounds once more, so the double is within 2.01u r < 2^12 of r (r is
// below 2^63.5) and its truncation q0 within d = 2^12 + 1. One step of
// Newton's method, q1 = floor((q0 + floor(k / q0)) / 2), is the floor of
// (q0 + k / q0) / 2 = r + (q0 - r)^2 / (2 q0): never below r, so q1 is at
// least floor(r); and above r by less than d^2 / (2 q0) < 2^24.01 / 2^25.9,
// less than 1, so q1 <= floor(r) + 1. One check takes off the one too many.
inline UInt128 isqrt(UInt128 k) {
    // The roots fit 64 bits: converted so, not by the C library's to 128.
    if (k >> 50 == 0) return std::uint64_t(std::sqrt(double(std::uint64_t(k))));
    const UInt128 q0 = std::uint64_t(std::sqrt(k >> 64 ? double(k) : double(std::uint64_t(k))));
    const UInt128 quotient = k >> 64 ? k / q0 : UInt128(std::uint64_t(k) / std::uint64_t(q0));
    const UInt128 q1 = (q0 + quotient) / 2;
    return q1 * q1 > k ? q1 - 1 : q1;
}

// x^2 + y^2, which 128 bits hold for any 64-bit x and y below 2^63.
inline UInt128 squaredLength(std::int64_t x, std::int64_t y) {
    return UInt128(Int128(x) * x + Int128(y) * y);
}

}  // namespace gdi
