#include "gdi/raster/polygon_fill.h"

#include "gdi/raster/step_rows.h"
#include "gdi/raster/strip_spans.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace gdi {

namespace {

// The edge from a to b on rows [0, rows); nothing for one that crosses none.
std::optional<Edge> edgeBetween(POINT a, POINT b, std::int64_t rows) {
    if (a.y > b.y) std::swap(a, b);
    const std::int64_t first = std::max<std::int64_t>(a.y, 0), end = std::min<std::int64_t>(b.y, rows);
    if (first >= end) return std::nullopt;
    // x at row Y: a.x + (Y - a.y) * dx / dy.
    const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
    return Edge{first, end, ExactStepper(Int128(a.x) * dy + Int128(first - a.y) * dx, dx, dy)};
}

}  // namespace

void PolygonFiller::prepare(std::span<const POINT> points, const BitmapView& bitmap) {
    pending_.clear();
    active_.clear();
    byParity_ = false;
    if (bitmap.width == 0) return;
    std::int64_t crossings = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (auto e = edgeBetween(points[i], points[(i + 1) % points.size()], bitmap.height)) {
            pending_.push_back(*e);
            crossings += e->end - e->first;
        }
    }
    if (pending_.empty()) return;
    std::ranges::sort(pending_, std::ranges::greater(), &Edge::first);
    active_.reserve(pending_.size());
    // Where a row has, on average, an edge for every 32 of its pixels or
    // more, reading the row costs less than keeping its edges in order.
    const std::int64_t rows = std::ranges::max(pending_, {}, &Edge::end).end - pending_.back().first;
    byParity_ = crossings >= rows * std::max<std::int64_t>(8, bitmap.width / 32);
    if (byParity_) {
        // Whole words per row, with room for the mark at `width`.
        stride_ = (std::size_t(bitmap.width) + 8) / 8 * 8;
        parity_.assign(stride_ * kStripRows, 0);
    }
    // A polygon within the bitmap's columns crosses its rows only there.
    inside_ = std::all_of(points.begin(), points.end(), [&](const POINT& p) { return p.x >= 0 && p.x <= bitmap.width; });
}

void PolygonFiller::paint(const SpanWriter& writer) {
    if (byParity_) scanByParity(writer);
    else scan(writer);
}

// The fill is clipped where its spans are made: to the bitmap's columns,
// unless the whole outline lies within them.
void PolygonFiller::scan(const SpanWriter& writer) {
    const std::int64_t width = writer.bitmap().width;
    auto onBitmap = [width](std::int64_t, std::int64_t& x0, std::int64_t& x1) {
        x0 = std::max<std::int64_t>(x0, 0), x1 = std::min(x1, width);
    };
    DirectSpans rows(writer);
    for (std::int64_t y = 0; !pending_.empty() || !active_.empty();) {
        if (active_.empty()) y = std::max(y, pending_.back().first);
        const std::int64_t bandEnd = update(y);
        if (active_.empty()) continue;  // the last edges ended: nothing is left, or the next starts later
        if (active_.size() == 2) {  // the common case: a convex band
            ExactStepper &a = active_[0].crossing, &b = active_[1].crossing;
            if (inside_) stepRows(y, bandEnd, a, b, rows);
            else stepRows(y, bandEnd, a, b, rows, onBitmap);
            y = bandEnd;
            continue;
        }
        // A few more edges: kept in order of their crossings from row to
        // row, so that a row where few pass each other costs what it crosses.
        for (; y < bandEnd; ++y) {
            putInOrder();
            for (std::size_t i = 0; i + 1 < active_.size(); i += 2) {
                std::int64_t x0 = active_[i].x(), x1 = active_[i + 1].x();
                onBitmap(y, x0, x1);
                if (x0 < x1) writer.span(y, x0, x1);
            }
            for (Edge& e : active_) e.crossing.step();
        }
    }
}

// By insertion, as from one row to the next only a few edges pass each
// other; by sorting where many do, as where edges have just started: where
// inserting would take more than 4 moves an edge.
void PolygonFiller::putInOrder() {
    auto byCrossing = [](const Edge& l, const Edge& r) { return l.x() < r.x(); };
    std::size_t budget = 4 * active_.size();
    for (std::size_t i = 1; i < active_.size(); ++i) {
        if (!byCrossing(active_[i], active_[i - 1])) continue;
        const Edge moving = active_[i];
        std::size_t j = i;
        for (; j > 0 && byCrossing(moving, active_[j - 1]) && budget > 0; --j, --budget) active_[j] = active_[j - 1];
        active_[j] = moving;
        if (budget == 0) return std::sort(active_.begin(), active_.end(), byCrossing);
    }
}

std::int64_t PolygonFiller::update(std::int64_t y) {
    std::erase_if(active_, [&](const Edge& e) { return e.end <= y; });
    while (!pending_.empty() && pending_.back().first == y) {
        active_.push_back(pending_.back());
        pending_.pop_back();
    }
    std::int64_t next = pending_.empty() ? std::numeric_limits<std::int64_t>::max() : pending_.back().first;
    for (const Edge& e : active_) next = std::min(next, e.end);
    return next;
}

// Strip by strip: every edge flips a mark at its crossing of each row, the
// first pixel at or right of it (those left of the bitmap at column 0, those
// right of it at `width`, which no pixel follows). A pixel is inside when
// the marks at or left of it are odd in number. The edges need no order, so
// the cost is the crossings and the pixels, however often the edges pass
// each other.
void PolygonFiller::scanByParity(const SpanWriter& writer) {
    const BitmapView& bitmap = writer.bitmap();
    for (std::int64_t y = 0; !pending_.empty() || !active_.empty(); y += kStripRows) {
        if (active_.empty()) y = pending_.back().first;  // past rows no edge crosses
        const std::int64_t end = std::min<std::int64_t>(y + kStripRows, bitmap.height);
        markStrip(y, end, bitmap.width);
        paintStrip(writer, y, end);
    }
}

void PolygonFiller::markStrip(std::int64_t first, std::int64_t end, std::int64_t width) {
    const std::size_t stride = stride_;
    while (!pending_.empty() && pending_.back().first < end) {
        active_.push_back(pending_.back());
        pending_.pop_back();
    }
    std::uint8_t* const strip = parity_.data();
    for (Edge& e : active_) {
        ExactStepper stepper = e.crossing;  // in a local: the marks' stores could alias it
        const std::int64_t to = std::min(e.end, end);
        for (std::int64_t y = std::max(first, e.first); y < to; ++y) {
            strip[std::size_t(y - first) * stride + std::size_t(std::clamp<std::int64_t>(stepper.value(), 0, width))] ^=
                1;
            stepper.step();
        }
        e.crossing = stepper;
    }
    std::erase_if(active_, [&](const Edge& e) { return e.end <= end; });
}

// Reads each row's marks left to right, clearing them for the next strip,
// and paints the runs between an odd mark and the next. A word of eight
// marks is read at once, and only the marks it holds are visited.
void PolygonFiller::paintStrip(const SpanWriter& writer, std::int64_t first, std::int64_t end) {
    const std::size_t stride = stride_;
    static_assert(std::endian::native == std::endian::little, "a word's first mark is its lowest byte");
    for (std::int64_t y = first; y < end; ++y) {
        std::uint8_t* const row = parity_.data() + std::size_t(y - first) * stride;
        bool inside = false;
        int start = 0;
        for (std::size_t word = 0; word < stride; word += 8) {
            std::uint64_t marks = 0;
            std::memcpy(&marks, row + word, 8);
            if (marks == 0) continue;
            std::memset(row + word, 0, 8);
            for (; marks != 0; marks &= marks - 1) {
                const int x = int(word) + std::countr_zero(marks) / 8;
                if (inside) writer.span(y, start, x);
                else start = x;
                inside = !inside;
            }
        }
    }
}

}  // namespace gdi
