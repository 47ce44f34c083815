// Raster stage: the rows of a disc or half disc around a whole-pixel
// centre, as spans, from its top row down: round joins, round caps and
// lone round points. A disc is clipped to the bitmap where it enters the
// sweep: its columns are narrowed to the bitmap's once, and each row's run
// to them.
#pragma once

#include "gdi/stroke/region.h"
#include "gdi/raster/strip_spans.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

// A disc piece of the sweep (SweptPiece, sweep.h).
class DiscRows {
public:
    // The piece's pixels within a bitmap `width` by `height`.
    DiscRows(const Piece& piece, std::int64_t width, std::int64_t height);

    std::int64_t row() const { return y_; }
    bool done() const { return y_ >= end_; }
    Columns columns(std::int64_t first, std::int64_t end) const;
    Reach reach(std::int64_t first, std::int64_t end) const;
    template <class Sink>
    void emit(std::int64_t to, Sink& out);
    void skip(std::int64_t to) { y_ = std::int32_t(std::clamp<std::int64_t>(to, y_, end_)); }

private:
    // Offsets [first, end) from the centre across.
    struct Run {
        std::int64_t first, end;
    };
    std::uint64_t kAt(std::int64_t y) const;
    static Run chordOf(std::uint64_t k, std::uint64_t q);
    Run chordAt(std::int64_t y, std::uint64_t& q) const;
    bool cut(Run& run, std::int64_t y) const;

    // The side a half disc keeps (region.h).
    std::int64_t dx_, dy_;
    std::int32_t cx_, cy_, diameter_;
    std::uint32_t q_ = 0;  // floor(sqrt(k)) of the row before
    std::int32_t y_ = 0, end_ = 0;
    std::int32_t lo_, hi_;  // the columns it may reach, on the bitmap
};

}  // namespace gdi
