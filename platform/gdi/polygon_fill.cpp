#include "polygon_fill.h"

#include "fixed.h"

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

void PolygonFiller::advanceActive(std::int64_t nextRow) {
    std::erase_if(active_, [&](const Edge& e) { return e.endRow() <= nextRow; });
    for (Edge& e : active_) e.nextRow();
}

}  // namespace gdi
