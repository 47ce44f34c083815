// Raster stage: the bitmaps, and the one way pixels get written: runs of one colour along a row.
//
// Every drawing call ends here: the stroke's merged spans, the fill's
// bands, cosmetic lines and FillRect. Nothing else stores into a bitmap.
#pragma once

#include <cstdint>

namespace gdi {

// The pixels of a device context.
struct BitmapView {
    std::uint32_t* bits;
    int width;
    int height;
};

// 0x00BBGGRR to 0xFFRRGGBB.
inline std::uint32_t pixelFromColor(std::uint32_t color) {
    std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

namespace run {

// The run writers put `count` pixels from `at`. Up to 32, fixed-size blocks
// let the compiler use its widest stores, the last overlapping the one
// before, so no run needs a pixel-by-pixel tail. The value is never
// assumed, so no byte-wise memset creeps in.
template <int N>
inline void block(std::uint32_t* at, std::uint32_t pixel) {
    for (int k = 0; k < N; ++k) at[k] = pixel;
}
// More than 32 pixels: the C library's fill of 32-bit words.
void longRun(std::uint32_t* at, std::int64_t count, std::uint32_t pixel);

// Up to three pixels: three stores that overlap where they must.
inline void few(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    if (count <= 0) return;
    at[0] = pixel;
    at[count >> 1] = pixel;
    at[count - 1] = pixel;
}
// N to 2N pixels: two blocks.
template <int N>
inline void twoBlocks(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    block<N>(at, pixel);
    block<N>(at + count - N, pixel);
}
inline void any(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    if (count < 4) few(at, count, pixel);
    else if (count <= 8) twoBlocks<4>(at, count, pixel);
    else if (count <= 16) twoBlocks<8>(at, count, pixel);
    else if (count <= 32) twoBlocks<16>(at, count, pixel);
    else longRun(at, count, pixel);
}

}  // namespace run

class SpanWriter {
public:
    SpanWriter(const BitmapView& bitmap, std::uint32_t pixel) : bitmap_(bitmap), pixel_(pixel) {}

    const BitmapView& bitmap() const { return bitmap_; }
    std::uint32_t pixel() const { return pixel_; }

    // Pixels x0 .. x1-1 of row y, all on the bitmap; nothing when x1 <= x0.
    void span(std::int64_t y, std::int64_t x0, std::int64_t x1) const {
        run::any(bitmap_.bits + y * bitmap_.width + x0, x1 - x0, pixel_);
    }
    void pixelAt(std::int64_t x, std::int64_t y) const { bitmap_.bits[y * bitmap_.width + x] = pixel_; }
    // The rectangle [x0, x1) x [y0, y1), on the bitmap.
    void rect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;

private:
    BitmapView bitmap_;
    std::uint32_t pixel_;
};

}  // namespace gdi
