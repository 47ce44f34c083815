#include "miter_limit.h"

#include "fixed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gdi {

namespace {

// A nonnegative integer of any size, as 32-bit limbs, least significant
// first: enough for the few products the exact case needs.
class Natural {
public:
    explicit Natural(UInt128 v) {
        for (; v != 0; v >>= 32) limbs_.push_back(std::uint32_t(v));
    }
    Natural operator*(const Natural& o) const {
        Natural r(0);
        r.limbs_.assign(limbs_.size() + o.limbs_.size(), 0);
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < o.limbs_.size(); ++j) {
                carry += std::uint64_t(limbs_[i]) * o.limbs_[j] + r.limbs_[i + j];
                r.limbs_[i + j] = std::uint32_t(carry);
                carry >>= 32;
            }
            r.limbs_[i + o.limbs_.size()] = std::uint32_t(carry);
        }
        r.trim();
        return r;
    }
    Natural shifted(int bits) const {  // times 2^bits
        Natural r(0);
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
    Natural minus(std::uint32_t small) const {  // requires *this >= small
        Natural r = *this;
        std::uint64_t borrow = small;
        for (std::size_t i = 0; borrow != 0; ++i) {
            const std::uint64_t limb = r.limbs_[i];
            r.limbs_[i] = std::uint32_t(limb - borrow);
            borrow = limb < borrow ? 1 : 0;
        }
        r.trim();
        return r;
    }
    friend int compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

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
                                  : Natural(m).shifted(e).minus(2);
    const Natural left = sScaled * sScaled * Natural(magnitude(dot)) * Natural(magnitude(dot));
    const Natural right = tScaled * tScaled * Natural(lengthA) * Natural(lengthB);
    if (tSign > 0) return dot > 0 && compare(left, right) >= 0;
    return dot >= 0 || compare(left, right) <= 0;
}

}  // namespace

bool miterWithinLimit(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit) {
    const Int128 dot = Int128(ax) * bx + Int128(ay) * by;
    const auto lengthA = UInt128(Int128(ax) * ax + Int128(ay) * ay);
    const auto lengthB = UInt128(Int128(bx) * bx + Int128(by) * by);
    const double s = limit * limit;  // exact: a float's square fits a double
    const long double n = std::sqrt((long double)lengthA) * std::sqrt((long double)lengthB);
    const long double margin = s * (n + std::fabs((long double)dot)) + 2 * n;
    const long double test = s * (n + (long double)dot) - 2 * n;
    if (std::fabs(test) > margin * 1e-12L) return test > 0 && n + (long double)dot > 0;
    return exactly(dot, lengthA, lengthB, s);
}

}  // namespace gdi
