// Fills the inside of a polygon by the alternate (even-odd) rule: a pixel is
// inside when a ray from it to the left crosses the outline an odd number of
// times.
#pragma once

#include "edge.h"
#include "gdi/gdi.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace gdi {

class PolygonFiller {
public:
    // Calls span(y, x0, x1) for every run of inside pixels of a width x height
    // bitmap, row by row. The buffers are kept from one fill to the next.
    template <class SpanFn>
    void fill(std::span<const POINT> points, int width, int height, SpanFn&& span);

private:
    void buildEdges(std::span<const POINT> points, int height);
    // Moves the edges that start at row y from pending to active, drops the
    // active ones that ended before it; returns the next row where the
    // active set changes.
    std::int64_t update(std::int64_t y);

    std::vector<Edge> pending_;  // not reached yet, the one reached first at the back
    std::vector<Edge> active_;
    std::vector<std::int64_t> crossings_;
};

template <class SpanFn>
void PolygonFiller::fill(std::span<const POINT> points, int width, int height, SpanFn&& span) {
    buildEdges(points, height);
    active_.clear();
    auto run = [&](std::int64_t y, std::int64_t a, std::int64_t b) {
        a = std::clamp<std::int64_t>(a, 0, width), b = std::clamp<std::int64_t>(b, 0, width);
        if (a < b) span(int(y), int(a), int(b));
    };
    for (std::int64_t y = 0; !pending_.empty() || !active_.empty();) {
        if (active_.empty()) y = std::max(y, pending_.back().firstRow());
        const std::int64_t bandEnd = update(y);
        if (active_.empty()) continue;  // the last edges ended: nothing is left, or the next starts later
        if (active_.size() == 2) {
            // The common case, a convex band: two edges stepped in registers.
            Edge a = active_[0], b = active_[1];
            for (; y < bandEnd; ++y, a.nextRow(), b.nextRow()) run(y, std::min(a.x(), b.x()), std::max(a.x(), b.x()));
            active_[0] = a, active_[1] = b;
            continue;
        }
        for (; y < bandEnd; ++y) {
            crossings_.clear();
            for (Edge& e : active_) {
                crossings_.push_back(e.x());
                e.nextRow();
            }
            std::sort(crossings_.begin(), crossings_.end());
            for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) run(y, crossings_[i], crossings_[i + 1]);
        }
    }
}

}  // namespace gdi
