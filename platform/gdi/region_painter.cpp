#include "region_painter.h"

#include "band_painter.h"
#include "bevel_chord.h"
#include "exact_stepper.h"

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
        if (chord && chord->xSign() == 0) across = chord->rowsInside(y_, to);
        for (; y_ < to; ++y_) {
            std::int64_t left = 0, right = bitmap_.width;
            for (int i = 0; i < bounds_.leftCount; ++i) left = std::max(left, lefts_[i].next());
            for (int i = 0; i < bounds_.rightCount; ++i) right = std::min(right, rights_[i].next());
            if (chord && left < right) {
                if (chord->xSign() < 0) left = std::max(left, chord->bound(y_, bitmap_.width));
                else if (chord->xSign() > 0) right = std::min(right, chord->bound(y_, bitmap_.width));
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
