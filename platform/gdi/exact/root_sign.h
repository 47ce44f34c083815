// Exact arithmetic: the exact sign of a sum with square roots in it, from whole numbers only:
// where a bevel's chord runs, and on which side of it a pixel lies.
#pragma once

#include "gdi/exact/exact_division.h"
#include "gdi/exact/wide_integer.h"

namespace gdi {

// The sign of p + q * sqrt(r), r >= 0, exactly, in a FixedInteger wide
// enough for p^2 and q^2 r.
template <class Number>
int signWithRoot(const Number& p, const Number& q, const Number& r) {
    const int sp = p.sign(), sq = r.sign() == 0 ? 0 : q.sign();
    if (sq == 0) return sp;
    if (sp == 0 || sp == sq) return sq;
    // Opposite signs: the larger of p^2 and q^2 r wins.
    const int c = (p * p - q * q * r).sign();
    return c == 0 ? 0 : (c > 0 ? sp : sq);
}

// The sign of p * sqrt(r) + q * sqrt(s), exactly, for any 64-bit p and q
// and r, s below 2^128: p^2 r and q^2 s are below 2^126 * 2^128, which a
// FixedInteger of 256 bits holds.
inline int signOfRoots(std::int64_t p, UInt128 r, std::int64_t q, UInt128 s) {
    using Number = FixedInteger<4>;
    const int sp = r == 0 ? 0 : (p > 0) - (p < 0), sq = s == 0 ? 0 : (q > 0) - (q < 0);
    if (sp == 0 || sp == sq) return sq;
    if (sq == 0) return sp;
    const Number pp(Int128(p) * p), qq(Int128(q) * q);
    const int c = (pp * Number(r) - qq * Number(s)).sign();
    return c == 0 ? 0 : (c > 0 ? sp : sq);
}

}  // namespace gdi
