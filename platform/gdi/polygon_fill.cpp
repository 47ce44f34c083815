#include "polygon_fill.h"

#include "band_painter.h"
#include "fixed.h"

#include <algorithm>

#include <climits>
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

void PolygonFiller::scan(const BitmapView& bitmap, std::uint32_t pixel, bool inside) {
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
        // Many edges: kept in order of their crossings from row to row, so
        // that a row where few edges pass each other costs what it crosses.
        std::size_t outOfOrder = countOutOfOrder();
        for (; y < bandEnd; ++y) {
            if (putInOrder(outOfOrder)) {
                for (std::size_t i = 0; i + 1 < active_.size(); i += 2)
                    writeClippedSpan(bitmap, y, active_[i].x(), active_[i + 1].x(), pixel);
            } else {
                for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
                    writeClippedSpan(bitmap, y, crossings_[i], crossings_[i + 1], pixel);
            }
            // Stepping each edge on, note its crossing and count the pairs
            // left out of order.
            outOfOrder = 0;
            std::int64_t previous = INT64_MIN;
            for (std::size_t i = 0; i < active_.size(); ++i) {
                active_[i].nextRow();
                crossings_[i] = active_[i].x();
                outOfOrder += previous > crossings_[i];
                previous = crossings_[i];
            }
        }
    }
}

// Orders the edges by their crossings: by insertion when only a few are
// out of order, as from one row to the next; when many are (edges that
// just started, the heart of a star), by sorting their crossings and
// moving each edge once.
std::size_t PolygonFiller::countOutOfOrder() {
    crossings_.resize(active_.size());
    std::size_t outOfOrder = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        crossings_[i] = active_[i].x();
        outOfOrder += i > 0 && crossings_[i - 1] > crossings_[i];
    }
    return outOfOrder;
}

bool PolygonFiller::putInOrder(std::size_t outOfOrder) {
    if (outOfOrder == 0) return true;
    if (outOfOrder * 16 <= active_.size() && insertInOrder(4 * active_.size())) {
        disorderedRows_ = 0;
        return true;
    }
    // Edges that just started are put in order once and stay so; edges
    // that keep passing each other (a star) have their crossings sorted
    // row after row, and are only now and then moved.
    if (disorderedRows_++ % 32 != 0) {
        std::sort(crossings_.begin(), crossings_.end());
        return false;
    }
    order_.clear();
    for (std::size_t i = 0; i < active_.size(); ++i) order_.emplace_back(crossings_[i], std::uint32_t(i));
    std::sort(order_.begin(), order_.end());
    reordered_.clear();
    for (const auto& [x, i] : order_) reordered_.push_back(active_[i]);
    active_.swap(reordered_);
    return true;
}

// Insertion, giving up (false) after `budget` moves: edges that have to go
// far are better sorted.
bool PolygonFiller::insertInOrder(std::size_t budget) {
    for (std::size_t i = 1; i < active_.size(); ++i) {
        if (active_[i - 1].x() <= active_[i].x()) continue;
        const Edge moving = active_[i];
        std::size_t j = i;
        for (; j > 0 && active_[j - 1].x() > moving.x() && budget > 0; --j, --budget) active_[j] = active_[j - 1];
        active_[j] = moving;
        if (budget == 0) return false;
    }
    return true;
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
