// Raster stage: what a figure's earlier batches have painted: for each
// block of Sweep's strip height, the columns painted on every one of its
// rows, where a piece would change nothing and is not built (sweep.h).
#pragma once

#include "gdi/stroke/piece_box.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

class PaintedBlocks {
public:
    // Room for a bitmap `width` by `height` in blocks of `rows` rows. The
    // only call that allocates; it keeps what it has.
    void reserve(std::int64_t width, std::int64_t height, std::int64_t rows);

    // Starts recording a figure on a bitmap reserve() was told of, with
    // nothing painted; stop() forgets it.
    void start(std::int64_t width, std::int64_t height);
    void stop() { recording_ = false; }
    bool recording() const { return recording_; }

    // Columns [x0, x1) are painted on every row of the block from row
    // `first`, a multiple of the block's rows.
    void paint(std::int64_t first, std::int64_t x0, std::int64_t x1);

    // Whether every pixel of a box on the bitmap is painted.
    bool covers(const Box& box) const;

private:
    std::vector<std::uint64_t> bits_;  // a row of words for each block
    std::size_t stride_ = 0;
    std::int64_t rows_ = 1;
    bool recording_ = false;
};

}  // namespace gdi
