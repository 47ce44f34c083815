// Stroke stage: the round pieces of a stroke: discs and half discs around whole-pixel
// centres. Its straight pieces are regions (region.h).
#pragma once

#include <cstdint>

namespace gdi {

struct Piece {
    // The disc of the given diameter around a whole-pixel centre.
    static Piece disc(std::int64_t cx, std::int64_t cy, std::int64_t diameter) { return {cx, cy, diameter, 0, 0}; }
    // The half of that disc on the side (dx, dy) != (0, 0) points to, the
    // dividing diameter included: a round end cap.
    static Piece halfDisc(std::int64_t cx, std::int64_t cy, std::int64_t diameter, std::int64_t dx, std::int64_t dy) {
        return {cx, cy, diameter, dx, dy};
    }

    std::int64_t cx = 0, cy = 0, diameter = 0;
    std::int64_t dx = 0, dy = 0;  // a whole disc has no side
};

}  // namespace gdi
