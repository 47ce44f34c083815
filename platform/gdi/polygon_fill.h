// Fills the inside of a polygon by the alternate (even-odd) rule: a pixel is
// inside when a ray from it to the left crosses the outline an odd number of
// times.
#pragma once

#include "bitmap_view.h"
#include "edge.h"
#include "gdi/gdi.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace gdi {

class PolygonFiller {
public:
    // Paints the inside pixels in `pixel`. The buffers are kept from one
    // fill to the next.
    void fill(std::span<const POINT> points, const BitmapView& bitmap, std::uint32_t pixel);

private:
    void buildEdges(std::span<const POINT> points, int height);
    // Paints the rows the edges cross; `inside` when they all stay within
    // the bitmap's columns.
    void scan(const BitmapView& bitmap, std::uint32_t pixel, bool inside);
    // Moves the edges that start at row y from pending to active, drops the
    // active ones that ended before it; returns the next row where the
    // active set changes.
    std::int64_t update(std::int64_t y);
    std::size_t countOutOfOrder();
    // `outOfOrder`: how many neighbouring pairs are out of order now. True
    // when the active edges are in order after it, false when only their
    // crossings are, in crossings_.
    bool putInOrder(std::size_t outOfOrder);
    bool insertInOrder(std::size_t budget);

    std::vector<Edge> pending_;  // not reached yet, the one reached first at the back
    std::vector<Edge> active_;  // in order of their crossings, once there are more than two
    std::vector<std::int64_t> crossings_;  // of the active edges, with the current row
    std::vector<std::pair<std::int64_t, std::uint32_t>> order_;
    std::vector<Edge> reordered_;
    std::size_t disorderedRows_ = 0;
};

}  // namespace gdi
