// Scan-converts exact convex areas into horizontal spans.
//
// Row by row, a pixel is inside when it is on the inner side of every line.
// A line's crossing of the rows is stepped exactly: with q the integer
// square root of its k, the first pixel at or right of (n + sqrt(k)) / d is
// the first at or right of (n + q + 1) / d, or of (n + q) / d when k is a
// perfect square, and likewise for -sqrt(k); so each line is an integer DDA.
// A pixel exactly on a line belongs to the area to its right, or below it.
// Bevel chords are placed by floating point and settled exactly wherever
// that could be wrong.
#pragma once

#include "bitmap_view.h"
#include "region.h"

#include <cstdint>

namespace gdi {

void paintRegion(const BitmapView& bitmap, const Region& region, std::uint32_t pixel);

}  // namespace gdi
