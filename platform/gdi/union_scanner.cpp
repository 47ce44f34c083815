#include "union_scanner.h"

#include <algorithm>

namespace gdi {

void UnionScanner::reset(int width, int height) {
    width_ = width;
    height_ = height;
    pieces_.clear();
    waiting_.clear();
}

void UnionScanner::add(Piece piece) {
    RowRange& rows = piece.rows();
    rows.first = std::max<std::int64_t>(rows.first, 0);
    rows.end = std::min<std::int64_t>(rows.end, height_);
    if (rows.empty() || width_ == 0) return;
    waiting_.push_back(std::uint32_t(pieces_.size()));
    pieces_.push_back(piece);
}

void UnionScanner::startRow(std::int64_t y) {
    if (y != nextStart_) return;
    while (!waiting_.empty() && pieces_[waiting_.back()].rows().first == y) {
        pieces_[waiting_.back()].start();
        active_.push_back(waiting_.back());
        waiting_.pop_back();
    }
    nextStart_ = waiting_.empty() ? -1 : pieces_[waiting_.back()].rows().first;
}

// The runs of the active pieces in row y, clipped and sorted by start;
// pieces that end with this row leave the active set.
void UnionScanner::collectRow(std::int64_t y) {
    if (row_.size() < active_.size()) row_.resize(active_.size());
    std::size_t runs = 0;
    for (std::size_t i = 0; i < active_.size();) {
        Piece& piece = pieces_[active_[i]];
        RowSpan s = piece.next(y);
        s.first = std::max<std::int64_t>(s.first, 0);
        s.end = std::min<std::int64_t>(s.end, width_);
        row_[runs] = s;
        runs += s.first < s.end;
        if (piece.rows().end <= y + 1) {
            active_[i] = active_.back();
            active_.pop_back();
        } else {
            ++i;
        }
    }
    runs_ = runs;
    auto byStart = [](const RowSpan& a, const RowSpan& b) { return a.first < b.first; };
    // Most rows hold a handful of runs, where insertion sort is quickest.
    if (runs > 16) {
        std::sort(row_.begin(), row_.begin() + std::ptrdiff_t(runs), byStart);
        return;
    }
    for (std::size_t i = 1; i < runs; ++i) {
        const RowSpan v = row_[i];
        std::size_t j = i;
        for (; j > 0 && byStart(v, row_[j - 1]); --j) row_[j] = row_[j - 1];
        row_[j] = v;
    }
}

}  // namespace gdi
