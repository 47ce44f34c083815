// Raster stage: which side of a bevel's chord a pixel lies on, exactly, and the rows and
// columns where a chord starts or stops bounding an area.
//
// The chord is the one boundary of a stroke whose line is irrational: it has
// a square root of each segment's squared length, so no pixel but its ends
// can lie on it. Floating point places it roughly; exact tests settle every
// pixel near it. The exact tests are sized for directions and pixels less
// than 2^32 from the corner in each coordinate, as any two 32-bit points
// are, and a pen below 2^31 wide.
#pragma once

#include "gdi/exact/exact_division.h"
#include "gdi/exact/float_error.h"
#include "gdi/stroke/region.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace gdi {

class Chord {
public:
    // Whole numbers: what is sought lies in [first, second].
    using Span = std::pair<std::int64_t, std::int64_t>;

    explicit Chord(const BevelChord& chord);

    // Negative inside, zero on the chord, positive outside.
    int side(std::int64_t x, std::int64_t y) const;
    // The same with both square roots kept, whatever the lengths: what
    // side() takes where neither length is whole, and is tested against.
    int sideWithBothRoots(std::int64_t x, std::int64_t y) const;
    // Whether pixel (x, y) is inside, ties to the area right of or below it.
    bool inside(std::int64_t x, std::int64_t y) const;
    // The rows of [first, end), first <= end, that a chord across no
    // column (xSign() 0) leaves inside.
    std::pair<std::int64_t, std::int64_t> rowsInside(std::int64_t first, std::int64_t end) const;
    // The bound the chord sets on row y: the first column inside when the
    // inside is to the right (xSign() < 0), else the first column past it.
    // Only columns -1 to `width` + 1 matter.
    std::int64_t bound(std::int64_t y, std::int64_t width) const;
    // Columns [first, last] that hold bound(y), placed by floating point
    // alone; nothing where it cannot place the chord.
    std::optional<Span> roughBound(std::int64_t y) const;

    // The exact sign of the chord's slope across columns and rows.
    int xSign() const { return xSign_; }
    int ySign() const { return ySign_; }

private:
    BevelChord geometry_;
    UInt128 a_, b_;  // |d1|^2 = |o1|^2 and |d2|^2
    // Their square roots where they are whole, else 0: a segment along a
    // row or a column, or of a Pythagorean direction.
    std::int64_t rootA_ = 0, rootB_ = 0;
    Int128 dot_;     // o1.o2
    // F = alpha*(x - cx) + beta*(y - cy) + gamma, roughly: so F is zero
    // on row cy + dy at column cx + t, t = -gamma / alpha - (beta / alpha) dy,
    // the first quotient the crossing at the corner's row, the second what
    // it moves by a row, in units (float_error.h), on rows |dy| < `rows`;
    // nothing where alpha may be 0 or either is too large for units.
    struct Crossing { Units atCorner, perRow; std::int64_t rows; };
    Rough<> beta_, gamma_;
    std::optional<Crossing> crossing_;
    int xSign_, ySign_;
};

}  // namespace gdi
