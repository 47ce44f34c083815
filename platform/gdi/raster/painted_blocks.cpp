/*
 * Packs one bit per column, 64 to a word, for each block of rows; paint() sets bits and covers()
 * tests a box against them. reserve() sets the block height that the rest divide by, so it comes
 * before start().
 */
#include "gdi/raster/painted_blocks.h"

#include "gdi/raster/strip_marks.h"

#include <algorithm>

namespace gdi {

namespace {

// The bits of columns [x0, x1) within word w, x0 < x1.
std::uint64_t bitsOf(std::int64_t w, std::int64_t x0, std::int64_t x1) {
    // Columns [70, 130) give bits 6 to 63 of word 1, then bits 0 and 1 of word 2.
    return wordBits(std::max<std::int64_t>(x0 - w * 64, 0), std::min<std::int64_t>(x1 - w * 64, 64));
}

}  // namespace

void PaintedBlocks::reserve(std::int64_t width, std::int64_t height, std::int64_t rows) {
    rows_ = rows;
    bits_.reserve(std::size_t((width + 63) / 64) * std::size_t((height + rows - 1) / rows));
}

void PaintedBlocks::start(std::int64_t width, std::int64_t height) {
    stride_ = std::size_t((width + 63) / 64);
    bits_.assign(stride_ * std::size_t((height + rows_ - 1) / rows_), 0);  // within what was reserved
    recording_ = true;
}

void PaintedBlocks::paint(std::int64_t first, std::int64_t x0, std::int64_t x1) {
    std::uint64_t* const block = bits_.data() + std::size_t(first / rows_) * stride_;
    for (std::int64_t w = x0 / 64; w * 64 < x1; ++w) block[w] |= bitsOf(w, x0, x1);
}

bool PaintedBlocks::covers(const Box& box) const {
    // stop() leaves old bits in place, so they must not answer here.
    if (!recording_) return false;
    // With blocks of 8 rows, a box on rows [6, 10) needs its columns set in blocks 0 and 1.
    for (std::int64_t b = box.y0 / rows_; b * rows_ < box.y1; ++b) {
        const std::uint64_t* const block = bits_.data() + std::size_t(b) * stride_;
        for (std::int64_t w = box.x0 / 64; w * 64 < box.x1; ++w) {
            const std::uint64_t wanted = bitsOf(w, box.x0, box.x1);
            if ((block[w] & wanted) != wanted) return false;
        }
    }
    return true;
}

}  // namespace gdi
