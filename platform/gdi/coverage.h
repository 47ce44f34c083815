// The union of many row intervals, handed out as disjoint horizontal spans.
//
// A stroke is built from overlapping pieces. Each piece reports, row by row,
// the pixels it covers; the union of those intervals is what gets painted,
// once per pixel, so overlaps can neither cancel out nor show.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi {

class Coverage {
public:
    // Starts a new union, clipped to a width x height bitmap. The buffers
    // are kept from one use to the next.
    void reset(int width, int height);

    // Adds pixels [x0, x1) of row y; anything outside the bitmap is dropped.
    void add(std::int64_t y, std::int64_t x0, std::int64_t x1);

    int width() const { return width_; }
    int height() const { return height_; }

    // Calls span(y, x0, x1) for each maximal run of covered pixels, top to
    // bottom and left to right.
    template <class SpanFn>
    void forEachSpan(SpanFn&& span);

private:
    struct Interval {
        int y;
        int x0;
        int x1;
    };
    void sortByRow();

    int width_ = 0;
    int height_ = 0;
    int minRow_ = 0;  // rows touched: [minRow_, endRow_)
    int endRow_ = 0;
    std::vector<Interval> added_;
    std::vector<Interval> byRow_;
    std::vector<int> rowStart_;  // per touched row, where its intervals start
    std::vector<int> cursor_;
};

template <class SpanFn>
void Coverage::forEachSpan(SpanFn&& span) {
    sortByRow();
    for (int y = minRow_; y < endRow_; ++y) {
        Interval* first = byRow_.data() + rowStart_[std::size_t(y - minRow_)];
        Interval* last = byRow_.data() + rowStart_[std::size_t(y - minRow_) + 1];
        if (first == last) continue;
        // Rows hold a handful of intervals: insertion sort by start.
        for (Interval* i = first + 1; i < last; ++i) {
            Interval v = *i;
            Interval* j = i;
            for (; j > first && (j - 1)->x0 > v.x0; --j) *j = *(j - 1);
            *j = v;
        }
        int runStart = first->x0, runEnd = first->x1;
        for (Interval* i = first + 1; i < last; ++i) {
            if (i->x0 > runEnd) {
                span(y, runStart, runEnd);
                runStart = i->x0;
            }
            if (i->x1 > runEnd) runEnd = i->x1;
        }
        span(y, runStart, runEnd);
    }
}

}  // namespace gdi
