// Raster stage: the pixels a device context draws on.
#pragma once

#include <cstdint>

namespace gdi {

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

}  // namespace gdi
