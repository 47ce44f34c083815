// The rows of a disc or half disc around a whole-pixel centre, as spans,
// from its top row down: round joins, round caps and lone round points.
#pragma once

#include "stroke_pieces.h"
#include "strip_spans.h"

#include <cstdint>

namespace gdi {

class DiscRows {
public:
    // The piece's rows within a bitmap `height` high.
    DiscRows(const Piece& piece, std::int64_t height);

    // As for RegionRows.
    std::int64_t row() const { return y_; }
    std::int64_t endRow() const { return end_; }
    Columns columns(std::int64_t first, std::int64_t end) const;
    template <class Strip>
    void emit(std::int64_t to, Strip& out);

private:
    struct Run {
        std::int64_t first;
        std::int64_t end;
    };
    Run chordAt(std::int64_t dy);

    Piece piece_;
    std::uint64_t d2_;    // the diameter squared
    std::uint64_t q_ = 0;  // floor(sqrt(k)) of the row before
    std::int64_t y_ = 0, end_ = 0;
};

}  // namespace gdi
