// Integers of any size, for the few exact decisions that outgrow 128 bits:
// whether a miter is within its limit, and on which side of a bevel's
// chord a pixel lies. Only what those need: products, sums and comparisons.
#pragma once

#include "exact_division.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace gdi {

// A nonnegative integer as 32-bit limbs, least significant first.
class Natural {
public:
    Natural() = default;
    explicit Natural(UInt128 v) {
        for (; v != 0; v >>= 32) limbs_.push_back(std::uint32_t(v));
    }

    friend Natural operator*(const Natural& a, const Natural& b) {
        Natural r;
        r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                carry += std::uint64_t(a.limbs_[i]) * b.limbs_[j] + r.limbs_[i + j];
                r.limbs_[i + j] = std::uint32_t(carry);
                carry >>= 32;
            }
            r.limbs_[i + b.limbs_.size()] = std::uint32_t(carry);
        }
        r.trim();
        return r;
    }
    friend Natural operator+(const Natural& a, const Natural& b) {
        Natural r;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry; ++i) {
            carry += std::uint64_t(a.limb(i)) + b.limb(i);
            r.limbs_.push_back(std::uint32_t(carry));
            carry >>= 32;
        }
        r.trim();
        return r;
    }
    // a - b, for a >= b.
    friend Natural operator-(const Natural& a, const Natural& b) {
        Natural r;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            std::int64_t d = std::int64_t(a.limbs_[i]) - b.limb(i) - borrow;
            borrow = d < 0;
            r.limbs_.push_back(std::uint32_t(d + (borrow << 32)));
        }
        r.trim();
        return r;
    }
    // Times 2^bits.
    Natural shifted(int bits) const {
        Natural r;
        r.limbs_.assign(std::size_t(bits / 32), 0);
        std::uint64_t carry = 0;
        for (std::uint32_t limb : limbs_) {
            carry |= std::uint64_t(limb) << (bits % 32);
            r.limbs_.push_back(std::uint32_t(carry));
            carry >>= 32;
        }
        r.limbs_.push_back(std::uint32_t(carry));
        r.trim();
        return r;
    }
    bool isZero() const { return limbs_.empty(); }

    friend int compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::uint32_t limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

// A signed integer: a sign and a magnitude.
class Integer {
public:
    Integer() = default;
    explicit Integer(Int128 v) : negative_(v < 0), magnitude_(v < 0 ? UInt128(-v) : UInt128(v)) {}
    Integer(bool negative, Natural magnitude) : negative_(negative && !magnitude.isZero()), magnitude_(magnitude) {}

    int sign() const { return magnitude_.isZero() ? 0 : (negative_ ? -1 : 1); }
    const Natural& magnitude() const { return magnitude_; }

    friend Integer operator*(const Integer& a, const Integer& b) {
        return {a.negative_ != b.negative_, a.magnitude_ * b.magnitude_};
    }
    friend Integer operator+(const Integer& a, const Integer& b) {
        if (a.negative_ == b.negative_) return {a.negative_, a.magnitude_ + b.magnitude_};
        const int c = compare(a.magnitude_, b.magnitude_);
        if (c >= 0) return {a.negative_, a.magnitude_ - b.magnitude_};
        return {b.negative_, b.magnitude_ - a.magnitude_};
    }
    friend Integer operator-(const Integer& a, const Integer& b) { return a + Integer(!b.negative_, b.magnitude_); }

private:
    bool negative_ = false;
    Natural magnitude_;
};

// A 128-bit integer that remembers whether a step could have overflowed:
// the cheap first try at what Integer always gets right. Products are of
// factors below 2^63 and sums of terms below 2^126, or it gives up.
class Checked {
public:
    Checked() = default;
    explicit Checked(Int128 v) : value_(v), overflowed_(!fits(v, 126)) {}

    int sign() const { return (value_ > 0) - (value_ < 0); }
    bool overflowed() const { return overflowed_; }

    friend Checked operator*(const Checked& a, const Checked& b) {
        if (a.overflowed_ || b.overflowed_ || !fits(a.value_, 63) || !fits(b.value_, 63)) return gaveUp();
        return Checked(a.value_ * b.value_);
    }
    friend Checked operator+(const Checked& a, const Checked& b) {
        if (a.overflowed_ || b.overflowed_) return gaveUp();
        return Checked(a.value_ + b.value_);
    }
    friend Checked operator-(const Checked& a, const Checked& b) {
        if (a.overflowed_ || b.overflowed_) return gaveUp();
        return Checked(a.value_ - b.value_);
    }

private:
    static bool fits(Int128 v, int bits) {
        const Int128 limit = Int128(1) << bits;
        return v > -limit && v < limit;
    }
    static Checked gaveUp() {
        Checked c;
        c.overflowed_ = true;
        return c;
    }

    Int128 value_ = 0;
    bool overflowed_ = false;
};

inline bool overflowed(const Checked& c) { return c.overflowed(); }
inline bool overflowed(const Integer&) { return false; }

// The sign of p + q * sqrt(r), r >= 0, exactly; nothing when a Checked
// step overflowed.
template <class Number>
std::optional<int> signWithRoot(const Number& p, const Number& q, const Number& r) {
    if (overflowed(p) || overflowed(q) || overflowed(r)) return std::nullopt;
    const int sp = p.sign(), sq = r.sign() == 0 ? 0 : q.sign();
    if (sq == 0) return sp;
    if (sp == 0 || sp == sq) return sq;
    // Opposite signs: the larger of p^2 and q^2 r wins.
    const Number difference = p * p - q * q * r;
    if (overflowed(difference)) return std::nullopt;
    const int c = difference.sign();
    return c == 0 ? 0 : (c > 0 ? sp : sq);
}

}  // namespace gdi
