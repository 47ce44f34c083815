// Stroke stage: whether a miter join stays within the miter limit, decided exactly.
//
// The miter of a turn from direction a to direction b is 1 / cos(turn / 2)
// times the pen width; it is kept when that ratio does not exceed the limit,
// that is when limit^2 * (|a||b| + a.b) >= 2 |a||b|. A limit that is a
// float is an exact binary fraction and the directions are integers, so
// the inequality has an exact answer, equality included (it holds exactly
// for turns whose cos^2(turn / 2) is 1 / limit^2, as with a limit of 1.25
// and a turn of cos^2 = 16/25). Floating point settles the clear cases;
// wide integers the close ones.
#pragma once

#include <cstdint>

namespace gdi {

// For nonzero directions (ax, ay) and (bx, by), with coordinates below
// 2^33 in size, and a limit of at least 1. A full reversal never miters.
bool miterWithinLimit(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit);
// The same, in integers alone, for every turn: what miterWithinLimit
// falls back on where floating point cannot tell.
bool miterWithinLimitExactly(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, double limit);

}  // namespace gdi
