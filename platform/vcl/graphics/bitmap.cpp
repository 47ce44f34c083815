/*
 * Allocates a picture's pixels, opens a device context over them and gives out a canvas that draws
 * through it. The constructor builds pixels, context and canvas in that order, since each needs
 * the one before, and the destructor releases them in reverse. Clone builds a second bitmap the
 * same way and then overwrites its white pixels.
 */
#include "vcl/graphics/bitmap.h"

#include "vcl/base/system.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

// Pixels left for the DC to fill: the new bitmap is painted white by the
// drawing layer, like any other painting.
std::unique_ptr<std::uint32_t[]> pixelsFor(int width, int height) {
    if (width < 0 || height < 0 || width > GDI_MAX_BITMAP_SIDE || height > GDI_MAX_BITMAP_SIDE) {
        throw EInvalidGraphic("Cannot make a picture of " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels: each side must be 0 to " +
                              std::to_string(GDI_MAX_BITMAP_SIDE) + ".");
    }
    try {
        // Widened before multiplying, so that the product is not computed in int.
        return std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(width) * std::size_t(height));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("for a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
}

}  // namespace

TBitmap::TBitmap(int width, int height)
    : width_(width), height_(height), pixels_(pixelsFor(width, height)),
      dc_(CreateBitmapDC(pixels_.get(), width, height)) {
    if (!dc_) throw EInvalidGraphic("Cannot make a drawing surface for the picture.");
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    try {
        canvas_ = std::make_unique<TCanvas>(dc_);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the context is released here;
        // pixels_ frees itself.
        DeleteDC(dc_);
        throw;
    }
}

TBitmap::~TBitmap() {
    // The canvas's brush selects a stock brush into the context as it goes, so the context must
    // still exist.
    canvas_.reset();
    DeleteDC(dc_);
}

void TBitmap::SetOnChange(std::function<void()> onChange) { canvas_->SetOnChange(std::move(onChange)); }

std::unique_ptr<TBitmap> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>(width_, height_);
    // Only pixels are copied: the clone keeps its own default pen, white brush and empty change
    // callback.
    std::copy_n(pixels_.get(), std::size_t(width_) * std::size_t(height_), copy->pixels_.get());
    return copy;
}
