#include "region_painter.h"

#include "band_painter.h"
#include "exact_stepper.h"
#include "wide_integer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace gdi {

namespace {

// Beyond any bitmap: a crossing further out than this is as good as endless.
constexpr std::int64_t kFar = std::int64_t{1} << 40;
constexpr Int128 kFits = Int128{1} << 60;

// Most values here fit 64 bits, where conversions and division are cheap.
bool fits64(Int128 v) { return v >= INT64_MIN && v <= INT64_MAX; }
double toDouble(Int128 v) { return fits64(v) ? double(std::int64_t(v)) : double(v); }
Int128 ceilDivide(Int128 n, Int128 d) {
    return fits64(n) && fits64(d) ? Int128(ceilDiv64(std::int64_t(n), std::int64_t(d))) : ceilDiv(n, d);
}

// The numerator that stands for n + sign*sqrt(k) under a ceiling of a
// division by a positive d (see the header).
Int128 withRoot(Int128 n, int sign, UInt128 k) {
    if (sign == 0 || k == 0) return n;
    const UInt128 q = isqrt(k);
    if (q * q == k) return sign > 0 ? n + Int128(q) : n - Int128(q);
    return sign > 0 ? n + Int128(q) + 1 : n - Int128(q);
}

// Where a line bounds row y: ceil((n0 + step * y) / d), the root already
// folded into n0; roughly `at0 + slope * y`.
struct Bound {
    Int128 n0;
    std::int64_t step;
    std::int64_t d;
    double at0;
    double slope;

    Bound(Int128 n, std::int64_t stepPerRow, std::int64_t divisor)
        : n0(n), step(stepPerRow), d(divisor), at0(toDouble(n) / double(divisor)),
          slope(double(stepPerRow) / double(divisor)) {}

    Int128 exactAt(std::int64_t y) const { return ceilDivide(n0 + Int128(step) * y, d); }
    double roughlyAt(double y) const { return at0 + slope * y; }
};

// A bound's crossings of rows y, y + 1, ...; those that stay far off the
// bitmap are a constant.
class Crossing {
public:
    Crossing() = default;
    Crossing(const Bound& bound, std::int64_t y, std::int64_t rows) {
        const Int128 first = bound.exactAt(y);
        const Int128 last = bound.exactAt(y + rows - 1);
        if (first > -kFits && first < kFits && last > -kFits && last < kFits) {
            stepper_ = ExactStepper(bound.n0 + Int128(bound.step) * y, bound.step, bound.d);
            stepping_ = true;
        } else {
            constant_ = first > 0 ? kFar : -kFar;
        }
    }
    bool stepping() const { return stepping_; }
    ExactStepper& stepper() { return stepper_; }
    std::int64_t next() {
        if (!stepping_) return constant_;
        const std::int64_t v = stepper_.value();
        stepper_.step();
        return std::clamp(v, -kFar, kFar);
    }
    void skip(std::int64_t rows) {
        if (stepping_) stepper_.skip(rows);
    }

private:
    ExactStepper stepper_;
    bool stepping_ = false;
    std::int64_t constant_ = 0;
};

// ceil((n + sign*sqrt(k)) / d) for d > 0, as a row or column, clamped.
std::int64_t ceilWithRoot(Int128 n, int sign, UInt128 k, Int128 d) {
    const Int128 v = ceilDivide(withRoot(n, sign, k), d);
    return std::int64_t(std::clamp<Int128>(v, -kFar, kFar));
}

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

struct Chord {
    BevelChord geometry;
    UInt128 a, b;  // |d1|^2 = |o1|^2 and |d2|^2
    Int128 dot;    // o1.o2
    double rootA, rootB;
    double alpha, beta, gamma;  // F = alpha*(x - cx) + beta*(y - cy) + gamma, roughly
    int xSign;                       // the exact sign of dF/dx
    int ySign;

    explicit Chord(const BevelChord& g) : geometry(g) {
        a = squaredLength(g.o1x, g.o1y), b = squaredLength(g.o2x, g.o2y);
        dot = Int128(g.o1x) * g.o2x + Int128(g.o1y) * g.o2y;
        rootA = std::sqrt(double(a)), rootB = std::sqrt(double(b));
        alpha = 2 * (double(g.o1x) * rootB + double(g.o2x) * rootA);
        beta = 2 * (double(g.o1y) * rootB + double(g.o2y) * rootA);
        gamma = -double(g.width) * (rootA * rootB + double(dot));
        xSign = signOfRoots(g.o1x, b, g.o2x, a);
        ySign = signOfRoots(g.o1y, b, g.o2y, a);
    }

    // F = X sqrt(B) + Y with X = 2u - w sqrt(A) and Y = 2v sqrt(A) - w g:
    // in 128 bits where that is enough, else in integers of any size.
    int side(std::int64_t x, std::int64_t y) const {
        int sign = 0;
        if (sideWith<Checked>(x, y, sign)) return sign;
        sideWith<Integer>(x, y, sign);
        return sign;
    }

    template <class Number>
    bool sideWith(std::int64_t x, std::int64_t y, int& sign) const {
        const BevelChord& g = geometry;
        const Int128 rx = Int128(x) - g.cx, ry = Int128(y) - g.cy;
        const Int128 u = g.o1x * rx + g.o1y * ry, v = g.o2x * rx + g.o2y * ry;
        const Number lengthA = number<Number>(a), lengthB = number<Number>(b);
        const Number px(2 * u), qx(-g.width), py = Number(-g.width) * Number(dot), qy(2 * v);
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
    bool inside(std::int64_t x, std::int64_t y) const {
        const int s = side(x, y);
        if (s != 0) return s < 0;
        return xSign < 0 || (xSign == 0 && ySign < 0);
    }

    // The rows of [first, end) that a chord across no column (xSign 0)
    // leaves inside. Inside or not changes at most once down the rows, so
    // bisection finds where with a few exact tests, not one per row.
    std::pair<std::int64_t, std::int64_t> rowsInside(std::int64_t first, std::int64_t end) const {
        if (first >= end) return {first, first};
        const bool top = inside(geometry.cx, first);
        if (top == inside(geometry.cx, end - 1)) return top ? std::pair{first, end} : std::pair{first, first};
        std::int64_t lo = first + 1, hi = end - 1;  // the first row that is not as the top one
        // It lies where floating point puts the chord, within far more than
        // it can be off by here.
        const double at = double(geometry.cy) - gamma / beta, tolerance = 1e-10 * std::fabs(gamma / beta) + 1e-9;
        if (std::fabs(at) < 1e15) {
            lo = std::clamp(std::int64_t(std::floor(at - tolerance)), lo, hi);
            hi = std::clamp(std::int64_t(std::ceil(at + tolerance)) + 1, lo, hi);
        }
        const std::int64_t change = firstPassing(lo, hi, [&](std::int64_t y) { return inside(geometry.cx, y) != top; });
        return top ? std::pair{first, change} : std::pair{change, end};
    }

    // The bound the chord sets on row y: the first column inside when the
    // inside is to the right (xSign < 0), else the first column past it.
    // Only columns -1 to `width` + 1 matter.
    std::int64_t bound(std::int64_t y, std::int64_t width) const {
        const double ry = double(y - geometry.cy);
        const double at = -(beta * ry + gamma) / alpha;
        // Far more than double's rounding of these few steps can be off by.
        const double tolerance = 1e-10 * (std::fabs(beta * ry) + std::fabs(gamma)) / std::fabs(alpha) + 1e-9;
        const std::int64_t cx = geometry.cx;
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
        return firstPassing(first, last, [&](std::int64_t x) { return xSign < 0 ? inside(x, y) : !inside(x, y); });
    }
};

}  // namespace

int chordSide(const BevelChord& chord, std::int64_t x, std::int64_t y) { return Chord(chord).side(x, y); }

namespace {

struct Bounds {
    std::array<Bound, 4> left{Bound(0, 0, 1), Bound(0, 0, 1), Bound(0, 0, 1), Bound(0, 0, 1)};
    std::array<Bound, 4> right = left;
    int leftCount = 0;
    int rightCount = 0;
};

// Walks an area's rows from top to bottom. Each bound's crossing is placed
// once, at the first row, and stepped from there; stretches of rows that
// one bound on each side decides are painted as bands between two edges,
// with the fast loops of the band painter, and the other bounds skip them.
class RowWalk {
public:
    RowWalk(const BitmapView& bitmap, const Bounds& bounds, std::int64_t y, std::int64_t end, std::uint32_t pixel)
        : bitmap_(bitmap), bounds_(bounds), y_(y), pixel_(pixel) {
        for (int i = 0; i < bounds.leftCount; ++i) lefts_[i] = Crossing(bounds.left[i], y, end - y);
        for (int i = 0; i < bounds.rightCount; ++i) rights_[i] = Crossing(bounds.right[i], y, end - y);
    }

    std::int64_t row() const { return y_; }

    // Rows up to `to` one by one: every bound, and the chord, for each row.
    void rows(std::int64_t to, const std::optional<Chord>& chord = std::nullopt) {
        std::pair<std::int64_t, std::int64_t> across{y_, to};
        if (chord && chord->xSign == 0) across = chord->rowsInside(y_, to);
        for (; y_ < to; ++y_) {
            std::int64_t left = 0, right = bitmap_.width;
            for (int i = 0; i < bounds_.leftCount; ++i) left = std::max(left, lefts_[i].next());
            for (int i = 0; i < bounds_.rightCount; ++i) right = std::min(right, rights_[i].next());
            if (chord && left < right) {
                if (chord->xSign < 0) left = std::max(left, chord->bound(y_, bitmap_.width));
                else if (chord->xSign > 0) right = std::min(right, chord->bound(y_, bitmap_.width));
                else if (y_ < across.first || y_ >= across.second) continue;
            }
            if (left < right) writeSpan(bitmap_, int(y_), int(left), int(right), pixel_);
        }
    }

    // Rows up to `to`, where bounds l (left) and r (right) decide every row;
    // `empty` when the area has no pixels there.
    void band(std::int64_t to, int l, int r, bool empty) {
        if (to <= y_) return;
        Crossing& left = lefts_[l];
        Crossing& right = rights_[r];
        if (!left.stepping() || !right.stepping()) return rows(to);
        for (int i = 0; i < bounds_.leftCount; ++i)
            if (i != l || empty) lefts_[i].skip(to - y_);
        for (int i = 0; i < bounds_.rightCount; ++i)
            if (i != r || empty) rights_[i].skip(to - y_);
        if (!empty) paintBetween(left.stepper(), right.stepper(), to);
        y_ = to;
    }

private:
    void paintBetween(ExactStepper& l, ExactStepper& r, std::int64_t to) {
        ExactStepper lastL = l, lastR = r;
        lastL.skip(to - y_ - 1), lastR.skip(to - y_ - 1);
        const std::int64_t width = bitmap_.width;
        const bool inside = l.value() >= 0 && lastL.value() >= 0 && r.value() <= width && lastR.value() <= width;
        if (!inside) band::clippedEdges(bitmap_, y_, to, l, r, pixel_);
        else if (l.sameStep(r)) band::parallelEdges(bitmap_, y_, to, l, r, pixel_);
        else band::anyEdges(bitmap_, y_, to, l, r, pixel_);
    }

    const BitmapView& bitmap_;
    const Bounds& bounds_;
    std::array<Crossing, 4> lefts_, rights_;
    std::int64_t y_;
    std::uint32_t pixel_;
};

// The rows near where two bounds cross, where either may decide: within a
// row, and as many more as it takes two lines of these slopes to part by a
// millionth of a pixel. Elsewhere they are further apart than floating
// point can be off here (by far less), so it tells which one decides, and
// the larger crossing has the larger first pixel.
struct Rows {
    double first;
    double end;
};
// At most the pairs of 4 lines.
struct Near {
    std::array<Rows, 6> rows;
    int count = 0;
    void push_back(Rows r) { rows[std::size_t(count++)] = r; }
    Rows* begin() { return rows.data(); }
    Rows* end() { return rows.data() + count; }
};

void addCrossing(const Bound& a, const Bound& b, bool sameSide, Near& near) {
    // Parallel: two bounds of one side may take turns anywhere (they are
    // compared row by row); a left and a right one never meet.
    if (Int128(a.step) * b.d == Int128(b.step) * a.d) {
        if (sameSide) near.push_back({-1e30, 1e30});
        return;
    }
    const double apart = a.slope - b.slope;
    const double at = (b.at0 - a.at0) / apart;
    const double margin = 1 + 1e-6 / std::fabs(apart);
    near.push_back({at - margin, at + margin});
}

// Every pair of bounds: where two of one side cross, and where a left one
// meets a right one, at a corner of the area.
void addCrossings(const Bounds& bounds, Near& near) {
    for (int i = 0; i < bounds.leftCount; ++i) {
        for (int j = i + 1; j < bounds.leftCount; ++j) addCrossing(bounds.left[i], bounds.left[j], true, near);
        for (int j = 0; j < bounds.rightCount; ++j) addCrossing(bounds.left[i], bounds.right[j], false, near);
    }
    for (int i = 0; i < bounds.rightCount; ++i)
        for (int j = i + 1; j < bounds.rightCount; ++j) addCrossing(bounds.right[i], bounds.right[j], true, near);
}

int decider(const std::array<Bound, 4>& bounds, int count, double y, bool largest) {
    int best = 0;
    for (int i = 1; i < count; ++i) {
        const double v = bounds[i].roughlyAt(y), b = bounds[best].roughlyAt(y);
        if (largest ? v > b : v < b) best = i;
    }
    return best;
}

}  // namespace

// A rough row as a whole one. Rows far off are as good as endless, and so
// is what is not a number at all, towards `away`.
std::int64_t roughRow(double v, int away) {
    if (v > -1e12 && v < 1e12) return std::int64_t(std::floor(v));
    return (std::isnan(v) ? away : (v > 0 ? 1 : -1)) * kFar;
}

void paintRegion(const BitmapView& bitmap, const Region& region, std::uint32_t pixel) {
    std::int64_t first = std::max<std::int64_t>(roughRow(region.top, -1) - 1, 0);
    std::int64_t end = std::min<std::int64_t>(roughRow(region.bottom, 1) + 3, bitmap.height);
    // Lines across no column bound the rows.
    for (std::uint8_t i = 0; i < region.count; ++i) {
        const RootLine& l = region.lines[i];
        if (l.a != 0) continue;
        if (l.b > 0) first = std::max(first, ceilWithRoot(-l.c, -l.root, l.k, l.b));
        else if (l.b < 0) end = std::min(end, ceilWithRoot(l.c, l.root, l.k, -l.b));
        else if (l.c < 0 && l.root <= 0) return;
    }
    if (first >= end || bitmap.width == 0) return;
    // Left of a line whose inside is to the right, pixels start at its
    // crossing; left of one whose inside is to the left, they end there.
    Bounds bounds;
    for (std::uint8_t i = 0; i < region.count; ++i) {
        const RootLine& l = region.lines[i];
        if (l.a > 0)
            bounds.left[bounds.leftCount++] = Bound(withRoot(-l.c, -l.root, l.k), std::int64_t(-l.b), std::int64_t(l.a));
        else if (l.a < 0)
            bounds.right[bounds.rightCount++] = Bound(withRoot(l.c, l.root, l.k), std::int64_t(l.b), std::int64_t(-l.a));
    }
    const std::optional<Chord> chord = region.chord ? std::optional<Chord>(Chord(*region.chord)) : std::nullopt;
    RowWalk walk(bitmap, bounds, first, end, pixel);
    if (chord || bounds.leftCount == 0 || bounds.rightCount == 0) return walk.rows(end, chord);

    Near near;
    addCrossings(bounds, near);
    for (int i = 1; i < near.count; ++i)  // a handful: by insertion
        for (int j = i; j > 0 && near.rows[std::size_t(j)].first < near.rows[std::size_t(j - 1)].first; --j)
            std::swap(near.rows[std::size_t(j)], near.rows[std::size_t(j - 1)]);
    auto bandTo = [&](std::int64_t to) {
        if (to <= walk.row()) return;
        const double middle = (double(walk.row()) + double(to)) / 2;
        const int l = decider(bounds.left, bounds.leftCount, middle, true);
        const int r = decider(bounds.right, bounds.rightCount, middle, false);
        // Between the corners' rows a band is inside throughout, or beyond
        // them and empty throughout.
        walk.band(to, l, r, bounds.left[l].roughlyAt(middle) >= bounds.right[r].roughlyAt(middle));
    };
    for (const Rows& rows : near) {
        const std::int64_t from = std::clamp<std::int64_t>(roughRow(rows.first, -1), walk.row(), end);
        const std::int64_t to = std::clamp<std::int64_t>(roughRow(rows.end, 1) + 2, from, end);
        bandTo(from);
        walk.rows(to);
    }
    bandTo(end);
}

}  // namespace gdi
