#include "gdi/raster/span_writer.h"

#include <cstring>
#include <cwchar>

namespace gdi {

// wchar_t is a 32-bit integer type here, and wmemset is the C library's
// fill of such words, built for the processor it runs on.
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "wmemset fills 32-bit words");

void run::longRun(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pixel), std::size_t(count));
}

// Whole rows are one run of memory, and clearing whole bitmaps is the
// largest single write there is. A pixel of four equal bytes, as white is,
// is what memset writes fastest; any other goes word by word.
void SpanWriter::rect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
    if (x0 >= x1 || y0 >= y1) return;
    if (x0 != 0 || x1 != bitmap_.width) {
        for (std::int64_t y = y0; y < y1; ++y) span(y, x0, x1);
        return;
    }
    std::uint32_t* const rows = bitmap_.bits + y0 * x1;
    const std::int64_t count = (y1 - y0) * x1;
    const std::uint32_t low = pixel_ & 0xFF;
    if (pixel_ == low * 0x01010101u) std::memset(rows, int(low), std::size_t(count) * sizeof(std::uint32_t));
    else run::longRun(rows, count, pixel_);
}

}  // namespace gdi
