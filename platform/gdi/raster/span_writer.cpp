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

void run::rows(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    if (count <= 0) return;
    const std::uint32_t low = pixel & 0xFF;
    if (pixel == low * 0x01010101u) std::memset(at, int(low), std::size_t(count) * sizeof(std::uint32_t));
    else longRun(at, count, pixel);
}

// Whole rows are one run of memory, and clearing whole bitmaps is the
// largest single write there is.
void SpanWriter::rect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
    if (x0 >= x1 || y0 >= y1) return;
    if (x0 == 0 && x1 == bitmap_.width) return run::rows(bitmap_.bits + y0 * x1, (y1 - y0) * x1, pixel_);
    for (std::int64_t y = y0; y < y1; ++y) span(y, x0, x1);
}

}  // namespace gdi
