// Raster stage: fills the inside of a polygon by the alternate (even-odd) rule: a pixel is
// inside when a ray from it to the left crosses the outline an odd number of
// times.
#pragma once

#include "gdi/exact/exact_stepper.h"
#include "gdi/raster/span_writer.h"
#include "gdi/gdi.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gdi {

// A straight edge of the outline between two whole-pixel vertices: the rows
// [first, end) it crosses, from its top vertex's row to the one above its
// bottom vertex's, and on each the first pixel at or right of its crossing,
// so that a pixel on the edge is the area's to its right: the top-left rule
// (docs/design.md).
struct Edge {
    std::int64_t first, end;
    ExactStepper crossing;  // stepped from row to row
    std::int64_t x() const { return crossing.value(); }
};

class PolygonFiller {
public:
    // Takes the outline through `points` for a bitmap of the given size and
    // keeps all its fill's working space: allocates, so it precedes painting.
    void prepare(std::span<const POINT> points, const BitmapView& bitmap);
    // Paints the inside pixels of the prepared outline.
    void paint(const SpanWriter& writer);

private:
    // Paints the rows the edges cross, keeping the edges in order.
    void scan(const SpanWriter& writer);
    // The same by the parity of marks, where prepare() finds that cheaper.
    void scanByParity(const SpanWriter& writer);
    void markStrip(std::int64_t first, std::int64_t end, std::int64_t width);
    void paintStrip(const SpanWriter& writer, std::int64_t first, std::int64_t end);
    // Moves the edges that start at row y from pending to active, drops the
    // active ones that ended before it; returns the next row where the
    // active set changes.
    std::int64_t update(std::int64_t y);
    void putInOrder();

    std::vector<Edge> pending_;  // not reached yet, the one reached first at the back
    std::vector<Edge> active_;  // in order of their crossings, once there are more than two
    std::vector<std::uint8_t> parity_;  // a strip of rows: 1 where an odd number of edges cross
    std::size_t stride_ = 0;            // of a row of parity_
    bool byParity_ = false;
    bool inside_ = false;  // every crossing within the bitmap's columns
};

}  // namespace gdi
