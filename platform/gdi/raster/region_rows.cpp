#include "gdi/raster/region_rows.h"

#include "gdi/exact/float_error.h"
#include "gdi/raster/strip_marks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace gdi {

namespace {

// Beyond any bitmap: a crossing further out than this is as good as endless.
constexpr std::int64_t kFar = std::int64_t{1} << 40;

// The numerator that stands for n + sign*sqrt(k) under a ceiling of a
// division by a positive d (see the header).
Int128 withRoot(Int128 n, int sign, UInt128 k) {
    if (sign == 0 || k == 0) return n;
    const UInt128 q = isqrt(k);
    if (q * q == k) return sign > 0 ? n + Int128(q) : n - Int128(q);
    return sign > 0 ? n + Int128(q) + 1 : n - Int128(q);
}

// ceil((n + sign*sqrt(k)) / d) for d > 0, as a row, clamped.
std::int64_t ceilWithRoot(Int128 n, int sign, UInt128 k, Int128 d) {
    const Int128 v = ceilDiv(withRoot(n, sign, k), d);
    return std::int64_t(std::clamp<Int128>(v, -kFar, kFar));
}

}  // namespace

RegionRows::RegionRows(const Region& region, const Chord* chord, std::int64_t width, std::int64_t height)
    : chord_(chord), width_(std::int32_t(width)) {
    std::int64_t first = std::max<std::int64_t>(region.box.y0, 0);
    std::int64_t end = std::min<std::int64_t>(region.box.y1, height);
    // Lines across no column bound the rows; left of a line whose inside is
    // to the right, pixels start at its crossing; left of one whose inside
    // is to the left, they end there. The bitmap's sides, where the area
    // reaches past them: pixels from column 0 on, and before column
    // `width`. A bounded area has lines on both sides; one that has none
    // gets the sides too.
    for (std::uint8_t i = 0; i < region.count; ++i) {
        const RootLine& l = region.lines[i];
        if (l.a > 0) {
            bounds_[leftCount_++] = Bound{withRoot(-l.c, -l.root, l.k), std::int64_t(-l.b), std::int64_t(l.a)};
        } else if (l.a < 0) {
            continue;  // the right bounds come after the left ones
        } else if (l.b > 0) {
            first = std::max(first, ceilWithRoot(-l.c, -l.root, l.k, l.b));
        } else if (l.b < 0) {
            end = std::min(end, ceilWithRoot(l.c, l.root, l.k, -l.b));
        } else if (l.c < 0 && l.root <= 0) {
            end = first;
        }
    }
    if (region.box.x0 < 0 || leftCount_ == 0) bounds_[leftCount_++] = Bound{0, 0, 1};
    for (std::uint8_t i = 0; i < region.count; ++i) {
        const RootLine& l = region.lines[i];
        if (l.a < 0)
            bounds_[leftCount_ + rightCount_++] = Bound{withRoot(l.c, l.root, l.k), std::int64_t(l.b), std::int64_t(-l.a)};
    }
    if (region.box.x1 > width || rightCount_ == 0) bounds_[leftCount_ + rightCount_++] = Bound{width, 0, 1};
    // A chord across no column bounds the rows too.
    if (chord_ && chord_->xSign() == 0) std::tie(first, end) = chord_->rowsInside(first, std::max(first, end));
    y_ = first, end_ = width == 0 ? first : std::max(first, end);
    if (y_ >= end_) return;
    const auto fits = [&](const Bound& line) { return fitsIn64(line, end_); };
    fitsIn64_ = std::all_of(bounds_.data(), bounds_.data() + leftCount_ + rightCount_, fits);
    fitsIn64_ ? plan<std::int64_t>(first) : plan<Int128>(first);
}

// The rows where the deciding lines may change: after every row where two
// of the lines meet.
template <class T>
void RegionRows::plan(std::int64_t first) {
    const int count = leftCount_ + rightCount_;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (const auto row = rowAfterMeeting<T>(bounds_[std::size_t(i)], bounds_[std::size_t(j)], first, end_))
                changes_[changeCount_++] = std::int32_t(*row);
    std::sort(changes_.begin(), changes_.begin() + changeCount_);
    stretchEnd_ = std::int32_t(first);
}

// On the stretch's first row no two lines that meet within the stretch are
// level (see rowAfterMeeting), so the lines that decide it decide all of it.
template <class T>
void RegionRows::startStretch() {
    while (nextChange_ < changeCount_ && changes_[nextChange_] <= y_) ++nextChange_;
    stretchEnd_ = nextChange_ < changeCount_ ? changes_[nextChange_] : std::int32_t(end_);
    int l = 0, r = 0;
    for (int i = 1; i < leftCount_; ++i)
        if (rightOf<T>(left(i), left(l), y_)) l = i;
    for (int i = 1; i < rightCount_; ++i)
        if (rightOf<T>(right(r), right(i), y_)) r = i;
    emptyStretch_ = rightOf<T>(left(l), right(r), y_);
    if (emptyStretch_) {
        leftLine_ = rightLine_ = kNoLine;
        return;
    }
    // On a stretch that is not empty the deciding lines cross every row
    // within the area, so within its box, or at the bitmap's sides where
    // the box reaches past them: on the bitmap or at its edges. A line that
    // decided the stretch before has been stepped to this row already.
    if (l != leftLine_) leftCrossing_ = ExactStepper(left(l).numeratorAt<T>(y_), left(l).step, left(l).d);
    if (r != rightLine_) rightCrossing_ = ExactStepper(right(r).numeratorAt<T>(y_), right(r).step, right(r).d);
    leftLine_ = std::uint8_t(l), rightLine_ = std::uint8_t(r);
}

// A pixel is right of every left line's crossing, and each of those lies
// right of where the line is furthest left in the rows, and left of where
// it is furthest right, at one end of them; likewise on the right. A
// crossing at row y in floating point, n0 / d + (step / d) y, takes 9
// roundings (float_error.h: n0, step, d and y converted, the two
// quotients, the product and the sum), of a magnitude |n0 / d| +
// |step / d| |y|, which the line's at the bottom row bounds: so the outer
// columns are sure from the ceiling of the largest of the left lines'
// least crossings, each less its error, to the ceiling of the smallest of
// the right ones' most, plus it; and the inner ones likewise, from the
// largest of the left ones' most to the smallest of the right ones'
// least. The bitmap's sides, at whole columns with no slope, have none.
// Inline, so that columns() works out no inner columns.
inline Reach RegionRows::roughReach(std::int64_t first, std::int64_t end) const {
    first = std::max(first, y_), end = std::min(end, end_);
    if (first >= end) return {};
    const double top = double(first), bottom = double(end - 1), width = double(width_);
    double lo = 0, hi = width, innerLo = 0, innerHi = width;
    auto crossings = [&](const Bound& line, auto take) {
        const double at0 = line.at0(), slope = line.slope(), a = at0 + slope * top, b = at0 + slope * bottom;
        const double error = roundingError<9>(std::fabs(at0) + std::fabs(slope) * bottom);
        take(std::min(a, b) - error, std::max(a, b) + error);
    };
    for (int i = 0; i < leftCount_; ++i)
        crossings(left(i), [&](double a, double b) { lo = std::max(lo, a), innerLo = std::max(innerLo, b); });
    for (int i = 0; i < rightCount_; ++i)
        crossings(right(i), [&](double a, double b) { hi = std::min(hi, b), innerHi = std::min(innerHi, a); });
    auto column = [&](double x) { return ceilOf(std::clamp(x, 0.0, width)); };
    return {{column(lo), column(hi)}, {column(innerLo), column(innerHi)}};
}

// The columns only tell which pieces may meet: columns too narrow would
// send a piece's spans straight to the writer beside another's, a pixel
// written twice in one colour, never one changed.
Columns RegionRows::columns(std::int64_t first, std::int64_t end) const { return roughReach(first, end).outer; }

// A piece that misses some of the rows paints no column on all of them,
// and its columns() are its outer ones. Mostly a piece stands at the
// strip's first row, on a stretch that goes on through the strip: then its
// two deciding lines decide every row, and as each moves one way, its
// least and most pixels are the steppers' values on the first row and the
// last. Else its reach is roughReach(), narrowed by the chord: the chord's
// bound is a crossing too, furthest in at the first or the last row, and
// only narrows the piece, so it is left out of the outer columns.
Reach RegionRows::reach(std::int64_t first, std::int64_t end) const {
    const std::int64_t a = std::max(first, y_), b = std::min(end, end_);
    if (a >= b) return {};
    if (a != first || b != end) return {{-kFar, kFar}, {}, false};
    if (end <= stretchEnd_ && !emptyStretch_ && !chord_) {
        ExactStepper lastL = leftCrossing_, lastR = rightCrossing_;
        lastL.skip(end - 1 - first), lastR.skip(end - 1 - first);
        const std::int64_t l = leftCrossing_.value(), r = rightCrossing_.value();
        return {{std::min(l, lastL.value()), std::max(r, lastR.value())},
                {std::max(l, lastL.value()), std::min(r, lastR.value())}};
    }
    Reach r = roughReach(first, end);
    if (chord_ && chord_->xSign() != 0 && r.inner.lo < r.inner.hi) {
        const auto top = chord_->roughBound(first), bottom = chord_->roughBound(end - 1);
        if (!top || !bottom) {
            r.inner = {0, 0};
        } else if (chord_->xSign() < 0) {
            r.inner.lo = std::max({r.inner.lo, top->second, bottom->second});
        } else {
            r.inner.hi = std::min({r.inner.hi, top->first, bottom->first});
        }
    }
    return r;
}

template <class Sink>
void RegionRows::emit(std::int64_t to, Sink& out) {
    to = std::min(to, end_);
    // A bevel's chord narrows the rows it crosses; it only matters where
    // a row has pixels.
    auto chord = [this](std::int64_t y, std::int64_t& x0, std::int64_t& x1) {
        if (x0 >= x1) return;
        if (chord_->xSign() < 0) x0 = std::max(x0, chord_->bound(y, width_));
        else if (chord_->xSign() > 0) x1 = std::min(x1, chord_->bound(y, width_));
    };
    while (y_ < to) {
        if (y_ == stretchEnd_) fitsIn64_ ? startStretch<std::int64_t>() : startStretch<Int128>();
        const std::int64_t until = std::min<std::int64_t>(to, stretchEnd_);
        if (!emptyStretch_ && !std::is_same_v<Sink, SkipRows> && chord_)
            stepRows(y_, until, leftCrossing_, rightCrossing_, out, chord);
        else if (!emptyStretch_)
            stepRows(y_, until, leftCrossing_, rightCrossing_, out);
        y_ = until;
    }
}

template void RegionRows::emit(std::int64_t, StripSpans&);
template void RegionRows::emit(std::int64_t, StripMarks&);
template void RegionRows::emit(std::int64_t, DirectSpans&);
template void RegionRows::emit(std::int64_t, SkipRows&);

}  // namespace gdi
