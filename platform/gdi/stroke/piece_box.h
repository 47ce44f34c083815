// Stroke stage: the pixels a piece of a stroke can reach: a box of whole rows and
// columns, found from the piece's corners before any exact arithmetic. A
// piece's rows are taken from it, and a piece whose box the figure has
// already painted is dropped before it is built (sweep.h).
//
// Each side is the extreme of the piece's corners, widened by a derived
// bound on the floating point's error, and then rounded outwards to whole
// pixels: a pixel is in the box when it lies in the closed extent. So the
// box holds every pixel of its piece, and where the corners are whole or
// half pixels (a segment or a turn along the axes) it is the piece's own
// pixel extent, with no pixel to spare.
#pragma once

#include "gdi/gdi.h"

#include <cstdint>

namespace gdi {

// Columns [x0, x1) and rows [y0, y1).
struct Box {
    std::int64_t x0, y0, x1, y1;
};

// A direction of unit length, as double: (dx, dy) / sqrt(dx^2 + dy^2) of
// whole dx and dy below 2^33 in size, each operation rounded once.
struct Unit {
    double x, y;
};

// A segment's band of the pen's width: from `from` to `from` + (dx, dy).
Box bandBox(POINT from, std::int64_t dx, std::int64_t dy, Unit u, std::int64_t width);
// A square cap at p, reaching half the width on along the outward `u`.
Box squareCapBox(POINT p, Unit u, std::int64_t width);
// A join at p between the outer normals o1 and o2, unit vectors: a bevel
// is the triangle of p and the two outer corners, a miter adds the tip
// where the outer sides meet. A miter of a turn so close to a reversal
// that its tip cannot be placed gets the whole plane.
Box bevelBox(POINT p, Unit o1, Unit o2, std::int64_t width);
Box miterBox(POINT p, Unit o1, Unit o2, std::int64_t width);
// A disc of the given diameter around p, or any part of it.
Box discBox(POINT p, std::int64_t diameter);

}  // namespace gdi
