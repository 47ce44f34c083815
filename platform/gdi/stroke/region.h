// Stroke stage: the convex areas a stroke is made of, stated exactly: the
// points on the inner side of a few straight lines, or a disc or half disc
// around a whole-pixel centre. A segment's body, a square cap and a miter
// are bounded by lines a*x + b*y + c + root*sqrt(k) = 0, with integer a, b,
// c and k: the pen's half width times a segment's length is such a square
// root. A bevel's chord joins two points at the half width from the corner
// across two segments, and has a root of each length.
#pragma once

#include "gdi/exact/exact_division.h"
#include "gdi/stroke/piece_box.h"

#include <array>
#include <cstdint>
#include <optional>

namespace gdi {

// Inside: a*x + b*y + c + root*sqrt(k) >= 0, root one of -1, 0, +1.
struct RootLine {
    Int128 a, b, c;
    UInt128 k;
    int root;
};

// The chord of a bevel at the whole-pixel corner (cx, cy) of a turn from
// direction d1 to d2, across the outer normals o1 and o2 (d rotated a
// quarter turn towards the outer side), for a pen `width` wide. Inside is
// the corner's side: 2u|d2| + 2v|d1| - width(|d1||d2| + o1.o2) <= 0, with
// u = o1.(p - corner) and v = o2.(p - corner).
struct BevelChord {
    std::int64_t cx, cy;
    std::int64_t o1x, o1y, o2x, o2y;
    std::int64_t width;
};

// Lines are left unset until added, as pieces are made often: only the first `count` hold any.
struct Region {
    std::array<RootLine, 4> lines;
    std::uint8_t count = 0;
    std::optional<BevelChord> chord;
    // The pixels the area may reach (piece_box.h): the lines decide which
    // it does.
    Box box{};

    void add(const RootLine& line) { lines[count++] = line; }
};

// The disc of the given diameter around a whole-pixel centre, or, for a
// side (dx, dy) != (0, 0), the half of it that side points to, the dividing
// diameter included: a round end cap.
struct Piece {
    std::int64_t cx = 0, cy = 0, diameter = 0;
    std::int64_t dx = 0, dy = 0;  // a whole disc has no side
};

}  // namespace gdi
