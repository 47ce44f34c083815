// Whole numbers wider than 64 bits, and division that rounds exactly.
//
// Every crossing the scan converters find is a floor or a ceiling of a
// quotient of whole numbers, so which pixels an area covers never depends
// on rounding.
#pragma once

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

}  // namespace gdi
