// The convex pieces a stroke is built from, each scan-converted exactly into
// row intervals of a Coverage.
#pragma once

#include "coverage.h"
#include "fixed.h"

#include <cstdint>
#include <span>

namespace gdi {

// A convex polygon, vertices in either winding order.
void addConvexPolygon(Coverage& coverage, std::span<const FixedPoint> vertices);

// The disc of the given diameter around a whole-pixel centre.
void addDisc(Coverage& coverage, std::int64_t cx, std::int64_t cy, std::int64_t diameter);

// The half of that disc on the side that (dx, dy) points to, the dividing
// diameter included: a round end cap.
void addHalfDisc(Coverage& coverage, std::int64_t cx, std::int64_t cy, std::int64_t diameter,
                 std::int64_t dx, std::int64_t dy);

}  // namespace gdi
