// Stroke stage: turns a figure and a geometric pen into the pieces of its stroke.
//
// The stroke is the union of: a rectangle of the pen's width along every
// segment; a join at every corner (every point of a closed figure, including
// the one where it closes); and a cap at both ends of an open figure.
#pragma once

#include "gdi/stroke/region.h"
#include "gdi/raster/sweep.h"
#include "gdi/gdi.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gdi {

// Each valued as its bits of a pen's style (gdi.h).
enum class EndCap : DWORD { Round = PS_ENDCAP_ROUND, Square = PS_ENDCAP_SQUARE, Flat = PS_ENDCAP_FLAT };
enum class Join : DWORD { Round = PS_JOIN_ROUND, Bevel = PS_JOIN_BEVEL, Miter = PS_JOIN_MITER };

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
    // The most pieces the figure's stroke has: a band and a join or a cap
    // for each point.
    std::size_t mostPieces() const { return 2 * corners_.size(); }
    // Whether the figure goes there and back on one segment: a closed
    // figure of two points.
    bool retraced() const { return closed_ && corners_.size() == 2; }
    // Hands the pieces of the figure's stroke to `sweep`, but those it
    // says are covered.
    void stroke(Sweep& sweep, const GeometricPen& pen, double miterLimit);

private:
    struct Segment;
    void addSegment(Sweep& sweep, const Segment& s) const;
    void addJoin(Sweep& sweep, const Segment& in, const Segment& out) const;
    void addCap(Sweep& sweep, const Segment& s, bool atStart) const;
    void addLonePoint(Sweep& sweep, POINT p, bool closed) const;

    GeometricPen pen_{};
    double miterLimit_ = 10.0;
    std::vector<POINT> corners_;  // the figure without repeated points, kept for reuse
    bool closed_ = false;
};

}  // namespace gdi
