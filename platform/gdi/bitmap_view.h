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

// Writes `count` pixels from `at`. Fixed-size blocks let the compiler use
// its widest stores; a run that is not a whole number of blocks ends with a
// block that overlaps the one before, so no run needs a pixel-by-pixel tail.
// The value is never assumed, so no byte-wise memset creeps in. The cases
// are ordered by how often strokes meet them: thin pens give runs of one to
// three pixels, thick ones runs of a few blocks.
template <int N>
inline void writeBlock(std::uint32_t* at, std::uint32_t pixel) {
    for (int k = 0; k < N; ++k) at[k] = pixel;
}
// Up to three pixels: three stores that overlap where they must.
inline void writeFewPixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    if (count <= 0) return;
    at[0] = pixel;
    at[count >> 1] = pixel;
    at[count - 1] = pixel;
}
// N to 2N pixels: two blocks.
template <int N>
inline void writeTwoBlocks(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    writeBlock<N>(at, pixel);
    writeBlock<N>(at + count - N, pixel);
}
inline void writePixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    if (count < 4) {
        writeFewPixels(at, count, pixel);
    } else if (count <= 8) {
        writeTwoBlocks<4>(at, count, pixel);
    } else if (count <= 16) {
        writeTwoBlocks<8>(at, count, pixel);
    } else if (count <= 32) {
        writeTwoBlocks<16>(at, count, pixel);
    } else {
        for (std::int64_t i = 0; i < count - 32; i += 32) writeBlock<32>(at + i, pixel);
        writeBlock<32>(at + count - 32, pixel);
    }
}

// Writes a large block of pixels.
void fillPixels(std::uint32_t* at, std::int64_t count, std::uint32_t pixel);

// Writes pixels x0 .. x1-1 of row y. Callers clip; spans are never empty.
inline void writeSpan(const BitmapView& bitmap, int y, int x0, int x1, std::uint32_t pixel) {
    writePixels(bitmap.bits + std::int64_t(y) * bitmap.width + x0, x1 - x0, pixel);
}

// Writes the part of pixels [first, end) of row y that lies on the bitmap.
inline void writeClippedSpan(const BitmapView& bitmap, std::int64_t y, std::int64_t first, std::int64_t end,
                             std::uint32_t pixel) {
    first = std::max<std::int64_t>(first, 0);
    end = std::min<std::int64_t>(end, bitmap.width);
    if (first < end) writeSpan(bitmap, int(y), int(first), int(end), pixel);
}

// 0x00BBGGRR to 0xFFRRGGBB.
inline std::uint32_t pixelFromColor(std::uint32_t color) {
    std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace gdi
