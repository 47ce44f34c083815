// Whole numbers wider than 64 bits, and division and square roots that
// round exactly.
//
// Every crossing the scan converters find is a floor or a ceiling of a
// quotient of whole numbers, so which pixels an area covers never depends
// on rounding.
#pragma once

#include <cmath>
#include <cstdint>

namespace gdi {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// Floor and ceiling of n / d for d > 0, in 64 bits: callers keep
// ceilDiv64's value one step below overflow.
inline std::int64_t floorDiv64(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    return (q * d > n) ? q - 1 : q;
}
inline std::int64_t ceilDiv64(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    return (q * d < n) ? q + 1 : q;
}

// Floor and ceiling of n / d for d > 0.
inline Int128 floorDiv(Int128 n, Int128 d) {
    Int128 q = n / d;
    return (q * d > n) ? q - 1 : q;
}
inline Int128 ceilDiv(Int128 n, Int128 d) {
    Int128 q = n / d;
    return (q * d < n) ? q + 1 : q;
}

// floor(sqrt(k)), exactly, for k below 2^127.
inline UInt128 isqrt(UInt128 k) {
    auto q = UInt128(std::sqrt(k >> 63 ? double(k) : double(std::uint64_t(k))));
    while (q * q > k) --q;
    while ((q + 1) * (q + 1) <= k) ++q;
    return q;
}

// x^2 + y^2, which 128 bits hold for any 64-bit x and y below 2^63.
inline UInt128 squaredLength(std::int64_t x, std::int64_t y) {
    return UInt128(Int128(x) * x + Int128(y) * y);
}

}  // namespace gdi
