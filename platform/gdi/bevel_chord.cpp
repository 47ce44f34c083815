#include "bevel_chord.h"

#include "wide_integer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

namespace gdi {

namespace {

template <class Number>
Number number(UInt128 v) {
    if constexpr (std::is_same_v<Number, Integer>) return Integer(false, Natural(v));
    else return Number(Int128(v));
}

// The sign of p*sqrt(r) + q*sqrt(s).
int signOfRoots(std::int64_t p, UInt128 r, std::int64_t q, UInt128 s) {
    const int sp = r == 0 ? 0 : (p > 0) - (p < 0), sq = s == 0 ? 0 : (q > 0) - (q < 0);
    if (sp == 0 || sp == sq) return sq;
    if (sq == 0) return sp;
    const UInt128 pp = UInt128(Int128(p) * p), qq = UInt128(Int128(q) * q);
    const UInt128 small = UInt128(1) << 64;
    int c = 0;
    if (pp < small && r < small && qq < small && s < small) {  // both products fit
        const UInt128 left = pp * r, right = qq * s;
        c = (left > right) - (left < right);
    } else {
        c = compare(Natural(pp) * Natural(r), Natural(qq) * Natural(s));
    }
    return c == 0 ? 0 : (c > 0 ? sp : sq);
}

// The smallest x in [first, last) where `passes` holds, given that it holds
// from some x on; `last` when it holds nowhere.
template <class Test>
std::int64_t firstPassing(std::int64_t first, std::int64_t last, Test passes) {
    while (first < last) {
        const std::int64_t mid = first + (last - first) / 2;
        if (passes(mid)) last = mid;
        else first = mid + 1;
    }
    return first;
}

}  // namespace

Chord::Chord(const BevelChord& g) : geometry_(g) {
    a_ = squaredLength(g.o1x, g.o1y), b_ = squaredLength(g.o2x, g.o2y);
    dot_ = Int128(g.o1x) * g.o2x + Int128(g.o1y) * g.o2y;
    rootA_ = std::sqrt(double(a_)), rootB_ = std::sqrt(double(b_));
    alpha_ = 2 * (double(g.o1x) * rootB_ + double(g.o2x) * rootA_);
    beta_ = 2 * (double(g.o1y) * rootB_ + double(g.o2y) * rootA_);
    gamma_ = -double(g.width) * (rootA_ * rootB_ + double(dot_));
    xSign_ = signOfRoots(g.o1x, b_, g.o2x, a_);
    ySign_ = signOfRoots(g.o1y, b_, g.o2y, a_);
}

// F = X sqrt(B) + Y with X = 2u - w sqrt(A) and Y = 2v sqrt(A) - w g:
// in 128 bits where that is enough, else in integers of any size.
int Chord::side(std::int64_t x, std::int64_t y) const {
    int sign = 0;
    if (sideWith<Checked>(x, y, sign)) return sign;
    sideWith<Integer>(x, y, sign);
    return sign;
}

template <class Number>
bool Chord::sideWith(std::int64_t x, std::int64_t y, int& sign) const {
    const BevelChord& g = geometry_;
    const Int128 rx = Int128(x) - g.cx, ry = Int128(y) - g.cy;
    const Int128 u = g.o1x * rx + g.o1y * ry, v = g.o2x * rx + g.o2y * ry;
    const Number lengthA = number<Number>(a_), lengthB = number<Number>(b_);
    const Number px(2 * u), qx(-g.width), py = Number(-g.width) * Number(dot_), qy(2 * v);
    const std::optional<int> sx = signWithRoot(px, qx, lengthA), sy = signWithRoot(py, qy, lengthA);
    if (!sx || !sy) return false;
    if (*sx == 0 || *sy == 0 || *sx == *sy) {
        sign = *sx == 0 ? *sy : *sx;
        return true;
    }
    // X^2 B - Y^2 = P + Q sqrt(A).
    const Number p = (px * px + qx * qx * lengthA) * lengthB - py * py - qy * qy * lengthA;
    const Number q = Number(2) * (px * qx * lengthB - py * qy);
    const std::optional<int> s = signWithRoot(p, q, lengthA);
    if (!s) return false;
    sign = *s == 0 ? 0 : (*s > 0 ? *sx : *sy);
    return true;
}

// Whether pixel (x, y) is inside, ties to the area right of or below it.
bool Chord::inside(std::int64_t x, std::int64_t y) const {
    const int s = side(x, y);
    if (s != 0) return s < 0;
    return xSign_ < 0 || (xSign_ == 0 && ySign_ < 0);
}

// The rows of [first, end) that a chord across no column (xSign_ 0)
// leaves inside. Inside or not changes at most once down the rows, so
// bisection finds where with a few exact tests, not one per row.
std::pair<std::int64_t, std::int64_t> Chord::rowsInside(std::int64_t first, std::int64_t end) const {
    if (first >= end) return {first, first};
    const bool top = inside(geometry_.cx, first);
    if (top == inside(geometry_.cx, end - 1)) return top ? std::pair{first, end} : std::pair{first, first};
    std::int64_t lo = first + 1, hi = end - 1;  // the first row that is not as the top one
    // It lies where floating point puts the chord, within far more than
    // it can be off by here.
    const double at = double(geometry_.cy) - gamma_ / beta_, tolerance = 1e-10 * std::fabs(gamma_ / beta_) + 1e-9;
    if (std::fabs(at) < 1e15) {
        lo = std::clamp(std::int64_t(std::floor(at - tolerance)), lo, hi);
        hi = std::clamp(std::int64_t(std::ceil(at + tolerance)) + 1, lo, hi);
    }
    const std::int64_t change = firstPassing(lo, hi, [&](std::int64_t y) { return inside(geometry_.cx, y) != top; });
    return top ? std::pair{first, change} : std::pair{change, end};
}

// The bound the chord sets on row y: the first column inside when the
// inside is to the right (xSign_ < 0), else the first column past it.
// Only columns -1 to `width` + 1 matter.
std::int64_t Chord::bound(std::int64_t y, std::int64_t width) const {
    const double ry = double(y - geometry_.cy);
    const double at = -(beta_ * ry + gamma_) / alpha_;
    // Far more than double's rounding of these few steps can be off by.
    const double tolerance = 1e-10 * (std::fabs(beta_ * ry) + std::fabs(gamma_)) / std::fabs(alpha_) + 1e-9;
    const std::int64_t cx = geometry_.cx;
    std::int64_t first = -1, last = width + 1;
    if (std::fabs(at) < 1e15 && tolerance < 1e6) {
        const double lo = std::floor(at - tolerance) + double(cx), hi = std::floor(at + tolerance) + double(cx);
        if (hi + 1 < double(first)) return first;
        if (lo + 1 > double(last)) return last;
        if (lo == hi) return std::int64_t(lo) + 1;
        first = std::max(first, std::int64_t(lo) + 1), last = std::min(last, std::int64_t(hi) + 1);
    }
    // Settle it exactly: the smallest column in [first, last] where the
    // inside starts (or stops), by bisection; `last` when none does.
    return firstPassing(first, last, [&](std::int64_t x) { return xSign_ < 0 ? inside(x, y) : !inside(x, y); });
}

int chordSide(const BevelChord& chord, std::int64_t x, std::int64_t y) { return Chord(chord).side(x, y); }

}  // namespace gdi
