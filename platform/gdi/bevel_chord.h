// Which side of a bevel's chord a pixel lies on, exactly, and the rows and
// columns where a chord starts or stops bounding an area.
//
// The chord is the one boundary of a stroke whose line is irrational: it has
// a square root of each segment's squared length, so no pixel but its ends
// can lie on it. Floating point places it roughly; exact tests settle every
// pixel near it.
#pragma once

#include "exact_division.h"
#include "region.h"

#include <cstdint>
#include <utility>

namespace gdi {

class Chord {
public:
    explicit Chord(const BevelChord& chord);

    // Negative inside, zero on the chord, positive outside.
    int side(std::int64_t x, std::int64_t y) const;
    // Whether pixel (x, y) is inside, ties to the area right of or below it.
    bool inside(std::int64_t x, std::int64_t y) const;
    // The rows of [first, end) that a chord across no column (xSign() 0)
    // leaves inside.
    std::pair<std::int64_t, std::int64_t> rowsInside(std::int64_t first, std::int64_t end) const;
    // The bound the chord sets on row y: the first column inside when the
    // inside is to the right (xSign() < 0), else the first column past it.
    // Only columns -1 to `width` + 1 matter.
    std::int64_t bound(std::int64_t y, std::int64_t width) const;

    // The exact sign of the chord's slope across columns and rows.
    int xSign() const { return xSign_; }
    int ySign() const { return ySign_; }

private:
    template <class Number>
    bool sideWith(std::int64_t x, std::int64_t y, int& sign) const;

    BevelChord geometry_;
    UInt128 a_, b_;  // |d1|^2 = |o1|^2 and |d2|^2
    Int128 dot_;     // o1.o2
    double rootA_, rootB_;
    double alpha_, beta_, gamma_;  // F = alpha*(x - cx) + beta*(y - cy) + gamma, roughly
    int xSign_;
    int ySign_;
};

// Exactly which side of a bevel's chord pixel (x, y) is on: negative
// inside, zero on it, positive outside.
int chordSide(const BevelChord& chord, std::int64_t x, std::int64_t y);

}  // namespace gdi
