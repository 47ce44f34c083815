// The pixels a device context draws on, and the one way pixels get written.
#pragma once

#include <cstdint>

namespace gdi {

struct BitmapView {
    std::uint32_t* bits;
    int width;
    int height;
};

// Writes `count` pixels from `at`. Blocks of 32 let the compiler use its
// widest stores with little loop overhead; the value is never assumed, so
// no byte-wise memset creeps in.
inline void writePixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    std::int64_t i = 0;
    for (; i + 32 <= count; i += 32)
        for (int k = 0; k < 32; ++k) at[i + k] = pixel;
    for (; i + 4 <= count; i += 4)
        for (int k = 0; k < 4; ++k) at[i + k] = pixel;
    for (; i < count; ++i) at[i] = pixel;
}

// Writes pixels x0 .. x1-1 of row y. Callers clip; spans are never empty.
inline void writeSpan(const BitmapView& bitmap, int y, int x0, int x1, std::uint32_t pixel) {
    writePixels(bitmap.bits + std::int64_t(y) * bitmap.width + x0, x1 - x0, pixel);
}

// 0x00BBGGRR to 0xFFRRGGBB.
inline std::uint32_t pixelFromColor(std::uint32_t color) {
    std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace gdi
