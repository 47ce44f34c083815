// Raster stage: the rows of one exact convex area, as spans, from its top
// row down.
//
// Row by row, a pixel is inside when it is on the inner side of every line.
// A line's crossing of the rows is stepped exactly: with q the integer
// square root of its k, the first pixel at or right of (n + sqrt(k)) / d is
// the first at or right of (n + q + 1) / d, or of (n + q) / d when k is a
// perfect square, and likewise for -sqrt(k); so each line is an integer DDA
// over a rational line. A pixel exactly on a line belongs to the area to
// its right, or below it.
//
// The first pixel of a row is the largest of the left lines' ceilings, and
// the largest of ceilings is the ceiling of the largest: so on every
// stretch of rows where the order of the lines does not change, one left
// line and one right line decide, and only those two are stepped. Where two
// lines change places is a whole-number quotient, found exactly once per
// pair when the area is planned.
//
// An area is clipped to the bitmap where it enters the sweep: a side of the
// bitmap that its box reaches past becomes one more of its lines. So the
// lines that decide a stretch cross it on the bitmap, and whether a line
// stays off the bitmap is settled exactly, with the order of the lines.
#pragma once

#include "gdi/raster/bevel_chord.h"
#include "gdi/exact/exact_stepper.h"
#include "gdi/stroke/region.h"
#include "gdi/raster/step_rows.h"
#include "gdi/raster/strip_spans.h"

#include <array>
#include <cstdint>
#include <optional>

namespace gdi {

// Where a line bounds row y: ceil((n0 + step * y) / d), the root already
// folded into n0; its exact tests below in T, 64 bits or 128 (fitsIn64).
struct Bound {
    Int128 n0;
    std::int64_t step;
    std::int64_t d;

    template <class T = Int128>
    T numeratorAt(std::int64_t y) const { return T(n0) + T(step) * y; }
    // Roughly n0 / d and step / d, found where asked for: kept with every
    // bound, they cost those never asked more than they saved the rest.
    double at0() const { return toDouble(n0) / double(d); }
    double slope() const { return double(step) / double(d); }
};

// Whether 64 bits hold the tests below on rows 0 to `rows`: they do where
// the line's step, divisor and numerator on the first and the last of them
// (so on all) are below 2^31 in size, as every product is then below 2^62.
inline bool fitsIn64(const Bound& line, std::int64_t rows) {
    constexpr Int128 kMost = (Int128{1} << 31) - 1;
    auto within = [](Int128 v) { return UInt128(v + kMost) <= UInt128(2 * kMost); };
    return line.d <= kMost && within(line.step) && within(line.n0) && within(line.numeratorAt(rows));
}

// Whether bound a lies right of bound b on row y, exactly. In 128 bits the
// numerators stay below 2^68 and the divisors below 2^35: the products fit.
template <class T>
bool rightOf(const Bound& a, const Bound& b, std::int64_t y) {
    return a.numeratorAt<T>(y) * b.d > b.numeratorAt<T>(y) * a.d;
}

// The first row after the one where two bounds meet, if they are not parallel
// and it lies in (first, end), told so without dividing: (n_a + s_a y) d_b -
// (n_b + s_b y) d_a = A + B y is zero at y = -A / B, of one sign after it.
template <class T>
std::optional<std::int64_t> rowAfterMeeting(const Bound& a, const Bound& b, std::int64_t first, std::int64_t end) {
    T num = T(b.n0) * a.d - T(a.n0) * b.d;      // -A
    T den = T(a.step) * b.d - T(b.step) * a.d;  // B
    if (den == 0) return std::nullopt;
    if (den < 0) num = -num, den = -den;
    if (num < Int128(first) * den || num >= Int128(end - 1) * den) return std::nullopt;
    return std::int64_t(floorDiv(num, den) + 1);
}

// A line piece of the sweep (SweptPiece, sweep.h).
class RegionRows {
public:
    // The area's rows within a bitmap `width` by `height`, narrowed by
    // `chord`, the area's bevel chord if it has one: kept by whoever keeps
    // the piece, for as long.
    RegionRows(const Region& region, const Chord* chord, std::int64_t width, std::int64_t height);

    std::int64_t row() const { return y_; }
    bool done() const { return y_ >= end_; }

    // Sure, and a little generous where floating point cannot tell
    // (float_error.h).
    Columns columns(std::int64_t first, std::int64_t end) const;
    Reach reach(std::int64_t first, std::int64_t end) const;

    template <class Sink>
    void emit(std::int64_t to, Sink& out);
    void skip(std::int64_t to) {
        SkipRows none;
        emit(to, none);
    }

private:
    template <class T>  // 64 bits or 128, as fitsIn64_ says
    void plan(std::int64_t first);
    // The reach in floating point, each column sure but for a pixel or
    // two given up (float_error.h), without the chord.
    Reach roughReach(std::int64_t first, std::int64_t end) const;
    template <class T>
    void startStretch();

    const Bound& left(int i) const { return bounds_[std::size_t(i)]; }
    const Bound& right(int i) const { return bounds_[std::size_t(leftCount_ + i)]; }

    // The left bounds, then the right ones: the area's lines across
    // columns and the bitmap's sides it reaches past.
    std::array<Bound, 6> bounds_;
    // The stretch now being emitted, up to stretchEnd_: between these two.
    ExactStepper leftCrossing_, rightCrossing_;
    std::int64_t y_ = 0, end_ = 0;  // the next row and the end of the rows
    const Chord* chord_ = nullptr;
    // Rows where the deciding lines change, in order: rows of the bitmap.
    std::array<std::int32_t, 15> changes_;
    std::int32_t stretchEnd_ = 0, width_ = 0;
    std::uint8_t leftCount_ = 0, rightCount_ = 0, changeCount_ = 0, nextChange_ = 0;
    // The lines the crossings step: none before the first stretch and on an empty one.
    static constexpr std::uint8_t kNoLine = 0xFF;
    std::uint8_t leftLine_ = kNoLine, rightLine_ = kNoLine;
    bool emptyStretch_ = false, fitsIn64_ = false;
};

}  // namespace gdi
