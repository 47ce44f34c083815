// Stroke stage: the round pieces of a stroke: discs and half discs around whole-pixel
// centres. Its straight pieces are regions (region.h).
#pragma once

#include <cstdint>

namespace gdi {

struct Piece {
    enum class Kind : std::uint8_t { Disc, HalfDisc };

    // The disc of the given diameter around a whole-pixel centre.
    static Piece disc(std::int64_t cx, std::int64_t cy, std::int64_t diameter) {
        Piece p;
        p.kind = Kind::Disc;
        p.cx = cx, p.cy = cy, p.diameter = diameter;
        return p;
    }
    // The half of that disc on the side (dx, dy) points to, the dividing
    // diameter included: a round end cap.
    static Piece halfDisc(std::int64_t cx, std::int64_t cy, std::int64_t diameter, std::int64_t dx, std::int64_t dy) {
        Piece p = disc(cx, cy, diameter);
        p.kind = Kind::HalfDisc;
        p.dx = dx, p.dy = dy;
        return p;
    }

    Kind kind = Kind::Disc;
    std::int64_t cx = 0, cy = 0, diameter = 0, dx = 0, dy = 0;
};

}  // namespace gdi
