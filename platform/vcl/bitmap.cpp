/*
 * Builds a picture in three steps, each needing the one before: white pixels in a vector, a device
 * context over that memory, and a canvas on the context.
 */
#include "bitmap.h"

#include "system.h"

#include <algorithm>
#include <string>

namespace {

std::vector<std::uint32_t> whitePixels(int width, int height) {
    // Tested before the multiplication, where a negative side would turn into a huge unsigned one.
    // A side of 0 is allowed.
    if (width < 0 || height < 0 || width > GDI_MAX_BITMAP_SIDE || height > GDI_MAX_BITMAP_SIDE) {
        throw EInvalidGraphic("Cannot make a picture of " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels: each side must be 0 to " +
                              std::to_string(GDI_MAX_BITMAP_SIDE) + ".");
    }
    return std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height), 0xFFFFFFFFu);
}

}  // namespace

TBitmap::TBitmap(int width, int height)
    : width_(width), height_(height), pixels_(whitePixels(width, height)),
      dc_(CreateBitmapDC(pixels_.data(), width, height)) {
    if (!dc_) throw EInvalidGraphic("Cannot make a drawing surface for the picture.");
    try {
        canvas_ = std::make_unique<TCanvas>(dc_);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the context is given back here.
        DeleteDC(dc_);
        throw;
    }
}

TBitmap::~TBitmap() {
    canvas_.reset();
    DeleteDC(dc_);
}

void TBitmap::SetOnChange(std::function<void()> onChange) { canvas_->SetOnChange(std::move(onChange)); }

std::unique_ptr<TBitmap> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>(width_, height_);
    // Written into the copy's existing storage, so the address its context was given stays valid.
    std::copy(pixels_.begin(), pixels_.end(), copy->pixels_.begin());
    return copy;
}
