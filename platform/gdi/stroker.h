// Turns a figure and a geometric pen into the pieces of its stroke.
//
// The stroke is the union of: a rectangle of the pen's width along every
// segment; a join at every corner (every point of a closed figure, including
// the one where it closes); and a cap at both ends of an open figure.
#pragma once

#include "region.h"
#include "stroke_pieces.h"
#include "sweep.h"
#include "gdi/gdi.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace gdi {

enum class EndCap { Round, Square, Flat };
enum class Join { Round, Bevel, Miter };

struct GeometricPen {
    std::int64_t width;
    EndCap cap;
    Join join;
};

class Stroker {
public:
    // Takes the figure through `points`: allocates, so it comes before
    // anything is painted.
    void setFigure(std::span<const POINT> points, bool closed);
    // Hands the pieces of the figure's stroke to `sweep`.
    void stroke(Sweep& sweep, const GeometricPen& pen, double miterLimit);

private:
    struct Segment;
    void addSegment(Sweep& sweep, const Segment& s) const;
    void addJoin(Sweep& sweep, const Segment& in, const Segment& out) const;
    void addCap(Sweep& sweep, const Segment& s, bool atStart) const;
    void addLonePoint(Sweep& sweep, POINT p, bool closed) const;
    static void rowsNear(Region& region, std::initializer_list<POINT> points, double reach);

    GeometricPen pen_{};
    double miterLimit_ = 10.0;
    std::vector<POINT> corners_;  // the figure without repeated points, kept for reuse
    bool closed_ = false;
};

}  // namespace gdi
