/*
 * Clips row intervals as they arrive, in any order, and later groups them by row with a counting
 * sort, so that forEachSpan need only sort and merge within a row.
 */
#include "coverage.h"

#include <algorithm>

namespace gdi {

void Coverage::reset(int width, int height) {
    width_ = width;
    height_ = height;
    // Inverted while empty, so the first interval kept sets both ends.
    minRow_ = height;
    endRow_ = 0;
    added_.clear();
}

void Coverage::add(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, width_);
    if (x0 >= x1) return;
    added_.push_back({int(y), int(x0), int(x1)});
    minRow_ = std::min(minRow_, int(y));
    endRow_ = std::max(endRow_, int(y) + 1);
}

// A counting sort over the touched rows: linear in intervals plus rows.
void Coverage::sortByRow() {
    if (added_.empty()) {
        endRow_ = minRow_;
        return;
    }
    std::size_t rows = std::size_t(endRow_ - minRow_);
    rowStart_.assign(rows + 1, 0);
    // Counted one slot up, so that row counts 2, 0, 3 sum to starts 0, 2, 2 and end 5.
    for (const Interval& i : added_) ++rowStart_[std::size_t(i.y - minRow_) + 1];
    for (std::size_t r = 0; r < rows; ++r) rowStart_[r + 1] += rowStart_[r];
    // Placing moves these copies, as forEachSpan still needs rowStart_ intact.
    cursor_.assign(rowStart_.begin(), rowStart_.end() - 1);
    byRow_.resize(added_.size());
    for (const Interval& i : added_) byRow_[std::size_t(cursor_[std::size_t(i.y - minRow_)]++)] = i;
}

}  // namespace gdi
