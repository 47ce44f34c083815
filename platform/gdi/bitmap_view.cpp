#include "bitmap_view.h"

#include <algorithm>
#include <cstring>

namespace gdi {

// Clearing whole bitmaps is the largest single write there is. A pixel of
// four equal bytes, as white is, is what memset writes fastest; any other
// goes word by word.
void fillPixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    if (count <= 0) return;
    const std::uint32_t low = pixel & 0xFF;
    if (pixel == low * 0x01010101u) std::memset(at, int(low), std::size_t(count) * sizeof(std::uint32_t));
    else std::fill_n(at, count, pixel);
}

}  // namespace gdi
