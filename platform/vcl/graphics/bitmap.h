// An off-screen picture: 32-bit pixels with a canvas to draw on them.
#pragma once

#include "vcl/graphics/canvas.h"

#include <cstdint>
#include <functional>
#include <memory>

class TBitmap {
public:
    // A white bitmap whose canvas has a solid white brush and the default
    // pen. Throws EInvalidGraphic for a size it cannot have, EOutOfMemory
    // when its pixels cannot be had.
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TCanvas* Canvas() { return canvas_.get(); }

    // Rows of 0xFFRRGGBB words, top row first, Width() words per row.
    const std::uint32_t* Bits() const { return pixels_.get(); }

    // Called whenever the canvas has drawn.
    void SetOnChange(std::function<void()> onChange);

    std::unique_ptr<TBitmap> Clone() const;

private:
    int width_;
    int height_;
    std::unique_ptr<std::uint32_t[]> pixels_;
    HDC dc_;
    std::unique_ptr<TCanvas> canvas_;
};
