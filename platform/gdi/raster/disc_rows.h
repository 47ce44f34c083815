// Raster stage: the rows of a disc or half disc around a whole-pixel
// centre, as spans, from its top row down: round joins, round caps and
// lone round points. A disc is clipped to the bitmap where it enters the
// sweep: its columns are narrowed to the bitmap's once, and each row's run
// to them.
#pragma once

#include "gdi/stroke/stroke_pieces.h"
#include "gdi/raster/step_rows.h"
#include "gdi/raster/strip_spans.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

class DiscRows {
public:
    // The piece's pixels within a bitmap `width` by `height`.
    DiscRows(const Piece& piece, std::int64_t width, std::int64_t height);

    // As for RegionRows.
    std::int64_t row() const { return y_; }
    std::int64_t endRow() const { return end_; }
    Columns columns(std::int64_t first, std::int64_t end) const;
    Reach reach(std::int64_t first, std::int64_t end) const;
    template <class Sink>
    void emit(std::int64_t to, Sink& out);
    void skip(std::int64_t to) { y_ = std::max(y_, std::min(to, end_)); }

private:
    // Offsets [first, end) from the centre across.
    struct Run {
        std::int64_t first;
        std::int64_t end;
    };
    std::uint64_t kAt(std::int64_t y) const;
    static Run chordOf(std::uint64_t k, std::uint64_t q);
    Run chordAt(std::int64_t y);
    bool cut(Run& run, std::int64_t y) const;

    Piece piece_;
    std::uint64_t d2_;    // the diameter squared
    std::uint64_t q_ = 0;  // floor(sqrt(k)) of the row before
    std::int64_t y_ = 0, end_ = 0;
    Columns onBitmap_;  // the columns it may reach, on the bitmap
};

}  // namespace gdi
