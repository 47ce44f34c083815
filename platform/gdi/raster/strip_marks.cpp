#include "gdi/raster/strip_marks.h"

namespace gdi {

void StripMarks::reserve(std::int64_t rows, std::int64_t width) {
    // A word more than the row needs, always clear: a run that reaches the
    // end of a row's last word ends there.
    const std::size_t words = std::size_t(width + 63) / 64 + 1, summaryWords = (words + 63) / 64;
    if (words > stride_ || std::size_t(rows) * stride_ > marks_.size()) {
        // Marks are clear between strips, so the layout may change here only.
        stride_ = std::max(stride_, words), summaryStride_ = std::max(summaryStride_, summaryWords);
        marks_.assign(std::size_t(rows) * stride_, 0);
        summary_.assign(std::size_t(rows) * summaryStride_, 0);
    }
}

void StripMarks::markLong(std::uint64_t* words, std::size_t at, std::size_t end) {
    const std::size_t last = (end - 1) >> 6;
    words[0] |= ~std::uint64_t{0} << at;
    for (std::size_t w = 1; w < last; ++w) words[w] = ~std::uint64_t{0};
    words[last] |= ~std::uint64_t{0} >> (63 - ((end - 1) & 63));
}

}  // namespace gdi
