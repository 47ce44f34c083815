// Exact arithmetic: integers of a fixed width beyond 128 bits, for the few exact decisions
// that outgrow 128 bits: whether a miter is within its limit, and on which
// side of a bevel's chord a pixel lies. Only what those need: sums,
// differences, products, shifts and signs. Nothing allocates; each use
// derives the largest magnitude it can meet and picks its width from that.
#pragma once

#include "gdi/exact/exact_division.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gdi {

// A signed integer of `Limbs` 64-bit limbs in two's complement, least
// significant first: any value from -2^(64 Limbs - 1) to 2^(64 Limbs - 1) - 1.
// Arithmetic is modulo 2^(64 Limbs), so results are exact as long as they
// lie in that range; callers show that they do.
template <int Limbs>
class FixedInteger {
    static_assert(Limbs >= 2, "at least the 128 bits it is made from");

public:
    // Magnitudes below 2^kMagnitudeBits are held exactly.
    static constexpr int kMagnitudeBits = 64 * Limbs - 1;

    constexpr FixedInteger() = default;
    constexpr explicit FixedInteger(UInt128 v) {
        limbs_[0] = std::uint64_t(v);
        limbs_[1] = std::uint64_t(v >> 64);
    }
    constexpr explicit FixedInteger(Int128 v) : FixedInteger(UInt128(v)) {
        for (int i = 2; i < Limbs; ++i) limbs_[i] = v < 0 ? ~std::uint64_t{0} : 0;
    }

    constexpr int sign() const {
        if (limbs_[Limbs - 1] >> 63) return -1;
        return std::ranges::any_of(limbs_, [](std::uint64_t limb) { return limb != 0; });
    }

    friend constexpr FixedInteger operator+(const FixedInteger& a, const FixedInteger& b) {
        FixedInteger r;
        bool carry = false;
        for (int i = 0; i < Limbs; ++i) {
            const std::uint64_t sum = a.limbs_[i] + b.limbs_[i];
            r.limbs_[i] = sum + carry;
            carry = sum < a.limbs_[i] || r.limbs_[i] < sum;
        }
        return r;
    }
    friend constexpr FixedInteger operator-(const FixedInteger& a) {
        FixedInteger r;
        bool carry = true;  // ~a + 1
        for (int i = 0; i < Limbs; ++i) {
            r.limbs_[i] = ~a.limbs_[i] + carry;
            carry = carry && r.limbs_[i] == 0;
        }
        return r;
    }
    friend constexpr FixedInteger operator-(const FixedInteger& a, const FixedInteger& b) { return a + -b; }
    // The low limbs of the schoolbook product: modulo 2^(64 Limbs) the
    // product of two's complement numbers is that of their bit patterns.
    friend constexpr FixedInteger operator*(const FixedInteger& a, const FixedInteger& b) {
        FixedInteger r;
        for (int i = 0; i < Limbs; ++i) {
            if (a.limbs_[i] == 0) continue;
            std::uint64_t carry = 0;
            for (int j = 0; i + j < Limbs; ++j) {
                const UInt128 t = UInt128(a.limbs_[i]) * b.limbs_[j] + r.limbs_[i + j] + carry;
                r.limbs_[i + j] = std::uint64_t(t);
                carry = std::uint64_t(t >> 64);
            }
        }
        return r;
    }
    // Times 2^bits, for 0 <= bits < 64 Limbs.
    constexpr FixedInteger shifted(int bits) const {
        FixedInteger r;
        const int whole = bits / 64, part = bits % 64;
        for (int i = Limbs - 1; i >= whole; --i) {
            const int from = i - whole;
            r.limbs_[i] = limbs_[from] << part;
            if (part != 0 && from > 0) r.limbs_[i] |= limbs_[from - 1] >> (64 - part);
        }
        return r;
    }

    friend constexpr bool operator==(const FixedInteger&, const FixedInteger&) = default;

private:
    std::array<std::uint64_t, Limbs> limbs_{};
};

// The width that holds every magnitude below 2^bits.
template <int Bits>
using IntegerBelow = FixedInteger<Bits / 64 + 1>;

}  // namespace gdi
