// Fixed-point coordinates for outlines.
//
// Polygon outlines in 1/256 pixel: the edges of fills, and outlines in
// the scan converter's tests. Everything is exact integer
// arithmetic, so which pixels an outline covers never depends on rounding
// inside the scan converter.
#pragma once

#include <cstdint>

namespace gdi {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

inline constexpr int kFixedShift = 8;
inline constexpr std::int64_t kFixedOne = std::int64_t{1} << kFixedShift;

struct FixedPoint {
    std::int64_t x;
    std::int64_t y;
};

inline FixedPoint toFixed(std::int64_t px, std::int64_t py) {
    return {px * kFixedOne, py * kFixedOne};
}

// The first whole pixel at or after a fixed-point coordinate.
inline std::int64_t ceilToPixel(std::int64_t v) { return (v + kFixedOne - 1) >> kFixedShift; }

inline FixedPoint operator+(FixedPoint a, FixedPoint b) { return {a.x + b.x, a.y + b.y}; }
inline FixedPoint operator-(FixedPoint a, FixedPoint b) { return {a.x - b.x, a.y - b.y}; }
inline FixedPoint operator-(FixedPoint a) { return {-a.x, -a.y}; }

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
