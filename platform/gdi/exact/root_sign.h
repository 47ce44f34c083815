// Exact arithmetic: the exact sign of a sum with square roots in it, from whole numbers only:
// where a bevel's chord runs, and on which side of it a pixel lies.
#pragma once

#include "gdi/exact/exact_division.h"
#include "gdi/exact/wide_integer.h"

namespace gdi {

// The sign of x + y from the signs of x and y and, where those are
// opposite, the sign of x^2 - y^2, which compareSquares() gives: the
// larger in size wins.
template <class CompareSquares>
int signOfSum(int sx, int sy, CompareSquares compareSquares) {
    if (sx == 0 || sx == sy) return sy;
    if (sy == 0) return sx;
    const int c = compareSquares();
    return c == 0 ? 0 : (c > 0 ? sx : sy);
}

// The sign of p + q * sqrt(r), r >= 0, exactly, in a FixedInteger wide
// enough for p^2 and q^2 r.
template <class Number>
int signWithRoot(const Number& p, const Number& q, const Number& r) {
    return signOfSum(p.sign(), r.sign() == 0 ? 0 : q.sign(), [&] { return (p * p - q * q * r).sign(); });
}

// The sign of p * sqrt(r) + q * sqrt(s), exactly, for any 64-bit p and q
// and r, s below 2^128: p^2 r and q^2 s are below 2^126 * 2^128, which a
// FixedInteger of 256 bits holds.
inline int signOfRoots(std::int64_t p, UInt128 r, std::int64_t q, UInt128 s) {
    using Number = FixedInteger<4>;
    auto sign = [](std::int64_t v, UInt128 root) { return root == 0 ? 0 : (v > 0) - (v < 0); };
    return signOfSum(sign(p, r), sign(q, s), [&] {
        return (Number(Int128(p) * p) * Number(r) - Number(Int128(q) * q) * Number(s)).sign();
    });
}

}  // namespace gdi
