#include "polygon_fill.h"

#include "fixed.h"

#include <limits>

namespace gdi {

void PolygonFiller::buildEdges(std::span<const POINT> points, int height) {
    pending_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        POINT a = points[i], b = points[(i + 1) % points.size()];
        if (auto e = Edge::make(toFixed(a.x, a.y), toFixed(b.x, b.y), 0, height)) pending_.push_back(*e);
    }
    std::sort(pending_.begin(), pending_.end(),
              [](const Edge& l, const Edge& r) { return l.firstRow() > r.firstRow(); });
}

std::int64_t PolygonFiller::update(std::int64_t y) {
    std::erase_if(active_, [&](const Edge& e) { return e.endRow() <= y; });
    while (!pending_.empty() && pending_.back().firstRow() == y) {
        active_.push_back(pending_.back());
        pending_.pop_back();
    }
    std::int64_t next = pending_.empty() ? std::numeric_limits<std::int64_t>::max() : pending_.back().firstRow();
    for (const Edge& e : active_) next = std::min(next, e.endRow());
    return next;
}

}  // namespace gdi
