#include "polygon_fill.h"

#include "band_painter.h"
#include "fixed.h"

#include <algorithm>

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

// Defined before any use, as functions with versions must be.
GDI_WIDE_STORES void PolygonFiller::scan(const BitmapView& bitmap, std::uint32_t pixel, bool inside) {
    for (std::int64_t y = 0; !pending_.empty() || !active_.empty();) {
        if (active_.empty()) y = std::max(y, pending_.back().firstRow());
        const std::int64_t bandEnd = update(y);
        if (active_.empty()) continue;  // the last edges ended: nothing is left, or the next starts later
        if (active_.size() == 2) {  // the common case: a convex band
            if (inside) paintBand<false>(bitmap, y, bandEnd, active_[0], active_[1], pixel);
            else paintBand<true>(bitmap, y, bandEnd, active_[0], active_[1], pixel);
            y = bandEnd;
            continue;
        }
        for (; y < bandEnd; ++y) {
            crossings_.clear();
            for (Edge& e : active_) {
                crossings_.push_back(e.x());
                e.nextRow();
            }
            std::sort(crossings_.begin(), crossings_.end());
            for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
                writeClippedSpan(bitmap, y, crossings_[i], crossings_[i + 1], pixel);
        }
    }
}

void PolygonFiller::fill(std::span<const POINT> points, const BitmapView& bitmap, std::uint32_t pixel) {
    buildEdges(points, bitmap.height);
    active_.clear();
    if (bitmap.width == 0) return;
    // A polygon within the bitmap's columns crosses its rows only there.
    const bool inside = std::all_of(points.begin(), points.end(),
                                    [&](const POINT& p) { return p.x >= 0 && p.x <= bitmap.width; });
    scan(bitmap, pixel, inside);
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
