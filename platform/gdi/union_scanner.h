// Scan-converts the union of many pieces into disjoint horizontal spans.
//
// A stroke is made of overlapping pieces. The scanner sweeps the rows top to
// bottom with the pieces that cross each row, and paints the union of their
// runs once per pixel, so overlaps can neither cancel out nor show.
#pragma once

#include "stroke_pieces.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gdi {

class UnionScanner {
public:
    // Starts a new union, clipped to a width x height bitmap. The buffers
    // are kept from one use to the next.
    void reset(int width, int height);
    // Adds a piece; pieces wholly outside the bitmap's rows are dropped.
    void add(Piece piece);

    // Calls span(y, x0, x1) for each maximal run of covered pixels, top to
    // bottom and, within a row, left to right.
    template <class SpanFn>
    void scan(SpanFn&& span);

private:
    void startRow(std::int64_t y);
    void collectRow(std::int64_t y);

    int width_ = 0;
    int height_ = 0;
    std::vector<Piece> pieces_;
    std::vector<std::uint32_t> waiting_;  // by first row, the next one last
    std::vector<std::uint32_t> active_;
    std::vector<RowSpan> row_;  // the runs of the current row: the first runs_
    std::size_t runs_ = 0;
    std::int64_t nextStart_ = -1;  // first row of the next waiting piece
};

template <class SpanFn>
void UnionScanner::scan(SpanFn&& span) {
    std::sort(waiting_.begin(), waiting_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return pieces_[a].rows().first > pieces_[b].rows().first;
    });
    active_.clear();
    nextStart_ = waiting_.empty() ? -1 : pieces_[waiting_.back()].rows().first;
    std::int64_t y = 0;
    while (!waiting_.empty() || !active_.empty()) {
        if (active_.empty()) y = std::max(y, pieces_[waiting_.back()].rows().first);
        startRow(y);
        collectRow(y);
        if (runs_ == 1) {
            span(int(y), int(row_.front().first), int(row_.front().end));
        } else if (runs_ > 1) {
            std::int64_t first = row_.front().first, end = row_.front().end;
            for (std::size_t i = 1; i < runs_; ++i) {
                if (row_[i].first > end) {
                    span(int(y), int(first), int(end));
                    first = row_[i].first;
                }
                end = std::max(end, row_[i].end);
            }
            span(int(y), int(first), int(end));
        }
        ++y;
    }
}

}  // namespace gdi
