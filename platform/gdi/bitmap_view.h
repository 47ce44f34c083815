// The pixels a device context draws on, and the one way pixels get written.
#pragma once

#include <cstdint>

namespace gdi {

struct BitmapView {
    std::uint32_t* bits;
    int width;
    int height;
};

// Writes `count` pixels from `at`: blocks of 32, then at most one block each
// of 16, 8 and 4, then single pixels. Fixed-size blocks let the compiler use
// its widest stores with little loop overhead, for long runs and short ones;
// the value is never assumed, so no byte-wise memset creeps in.
template <int N>
inline void writeBlock(std::uint32_t* at, std::uint32_t pixel) {
    for (int k = 0; k < N; ++k) at[k] = pixel;
}
inline void writePixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    if (count >= 4) {  // thin lines' runs skip straight to the last few pixels
        for (; count >= 32; count -= 32, at += 32) writeBlock<32>(at, pixel);
        if (count >= 16) writeBlock<16>(at, pixel), count -= 16, at += 16;
        if (count >= 8) writeBlock<8>(at, pixel), count -= 8, at += 8;
        if (count >= 4) writeBlock<4>(at, pixel), count -= 4, at += 4;
    }
    switch (count) {
        case 3: at[2] = pixel; [[fallthrough]];
        case 2: at[1] = pixel; [[fallthrough]];
        case 1: at[0] = pixel; break;
        default: break;
    }
}

// Writes a large block of pixels, with the widest stores the processor has.
void fillPixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel);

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
