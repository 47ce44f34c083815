// Fills the inside of a polygon by the alternate (even-odd) rule: a pixel is
// inside when a ray from it to the left crosses the outline an odd number of
// times.
#pragma once

#include "bitmap_view.h"
#include "edge.h"
#include "gdi/gdi.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gdi {

class PolygonFiller {
public:
    // Paints the inside pixels in `pixel`. The buffers are kept from one
    // fill to the next.
    void fill(std::span<const POINT> points, const BitmapView& bitmap, std::uint32_t pixel);

private:
    // Returns how many row crossings the edges make.
    std::int64_t buildEdges(std::span<const POINT> points, int height);
    // Paints the rows the edges cross; `inside` when they all stay within
    // the bitmap's columns.
    void scan(const BitmapView& bitmap, std::uint32_t pixel, bool inside);
    // The same, for edges so many to a row that keeping them in order
    // would cost more than reading the row.
    void scanByParity(const BitmapView& bitmap, std::uint32_t pixel);
    void markStrip(std::int64_t first, std::int64_t end, std::int64_t width, std::size_t stride);
    void paintStrip(const BitmapView& bitmap, std::int64_t first, std::int64_t end, std::size_t stride,
                    std::uint32_t pixel);
    // Moves the edges that start at row y from pending to active, drops the
    // active ones that ended before it; returns the next row where the
    // active set changes.
    std::int64_t update(std::int64_t y);
    void putInOrder();
    bool insertInOrder(std::size_t budget);

    std::vector<Edge> pending_;  // not reached yet, the one reached first at the back
    std::vector<Edge> active_;  // in order of their crossings, once there are more than two
    std::vector<std::uint8_t> parity_;  // a strip of rows: 1 where an odd number of edges cross
};

}  // namespace gdi
