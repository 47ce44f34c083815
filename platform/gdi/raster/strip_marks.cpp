#include "gdi/raster/strip_marks.h"

#include <algorithm>

namespace gdi {

void StripMarks::reserve(std::int64_t rows, std::int64_t width) {
    // A word more than the row needs, always clear: a run that reaches the
    // end of a row's last word ends there, and a span's 8 bytes stay in
    // its row.
    const std::size_t words = (std::size_t(width) + 63) / 64 + 1;
    if (words > stride_ || std::size_t(rows) * stride_ > marks_.size()) {
        // Marks are clear between strips, so the layout may change here only.
        stride_ = std::max(stride_, words);
        marks_.assign(std::size_t(rows) * stride_, 0);
        starts_.assign((stride_ + 7) / 8 * 8, 0);  // whole words of them
    }
}

void StripMarks::markLong(std::uint64_t* row, std::int64_t x0, std::int64_t x1) {
    const std::int64_t first = x0 >> 6, last = (x1 - 1) >> 6;
    if (first == last) return void(row[first] |= wordBits(x0 & 63, x1 - last * 64));
    row[first] |= wordBits(x0 & 63, 64);
    std::fill(row + first + 1, row + last, ~std::uint64_t{0});
    row[last] |= wordBits(0, x1 - last * 64);
}

}  // namespace gdi
