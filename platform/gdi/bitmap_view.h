// The pixels a device context draws on, and the one way pixels get written.
#pragma once

#include <algorithm>
#include <cstdint>

namespace gdi {

struct BitmapView {
    std::uint32_t* bits;
    int width;
    int height;
};

// Writes pixels x0 .. x1-1 of row y. Callers clip; spans are never empty.
inline void writeSpan(const BitmapView& bitmap, int y, int x0, int x1, std::uint32_t pixel) {
    std::fill(bitmap.bits + std::int64_t(y) * bitmap.width + x0,
              bitmap.bits + std::int64_t(y) * bitmap.width + x1, pixel);
}

// 0x00BBGGRR to 0xFFRRGGBB.
inline std::uint32_t pixelFromColor(std::uint32_t color) {
    std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace gdi
