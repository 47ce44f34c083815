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
    void advanceActive(std::int64_t nextRow);

    std::vector<Edge> pending_;  // not reached yet, the one reached first at the back
    std::vector<Edge> active_;
    std::vector<std::int64_t> crossings_;
};

template <class SpanFn>
void PolygonFiller::fill(std::span<const POINT> points, int width, int height, SpanFn&& span) {
    buildEdges(points, height);
    active_.clear();
    std::int64_t y = 0;
    while (!pending_.empty() || !active_.empty()) {
        if (active_.empty()) y = std::max(y, pending_.back().firstRow());
        while (!pending_.empty() && pending_.back().firstRow() == y) {
            active_.push_back(pending_.back());
            pending_.pop_back();
        }
        crossings_.clear();
        for (const Edge& e : active_) crossings_.push_back(e.x());
        std::sort(crossings_.begin(), crossings_.end());
        for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
            std::int64_t x0 = std::clamp<std::int64_t>(crossings_[i], 0, width);
            std::int64_t x1 = std::clamp<std::int64_t>(crossings_[i + 1], 0, width);
            if (x0 < x1) span(int(y), int(x0), int(x1));
        }
        advanceActive(++y);
    }
}

}  // namespace gdi
