// Turns a figure and a geometric pen into the pieces of its stroke.
//
// The stroke is the union of: a rectangle of the pen's width along every
// segment; a join at every corner (every point of a closed figure, including
// the one where it closes); and a cap at both ends of an open figure.
#pragma once

#include "piece_painter.h"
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
    // Paints the stroke of the figure through `points`, piece by piece.
    void stroke(const PiecePainter& painter, std::span<const POINT> points, bool closed,
                const GeometricPen& pen, double miterLimit);

private:
    struct Segment;
    void addSegment(const PiecePainter& painter, const Segment& s) const;
    void addJoin(const PiecePainter& painter, const Segment& in, const Segment& out) const;
    void addCap(const PiecePainter& painter, const Segment& s, bool atStart) const;
    void addLonePoint(const PiecePainter& painter, POINT p, bool closed) const;
    static void rowsNear(Region& region, std::initializer_list<POINT> points, double reach);

    GeometricPen pen_{};
    double miterLimit_ = 10.0;
    std::vector<POINT> corners_;  // the figure without repeated points, kept for reuse
};

}  // namespace gdi
