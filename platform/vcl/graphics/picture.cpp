/*
 * Owns a bitmap and passes on both its replacement and its canvas's drawing to one listener.
 */
#include "vcl/graphics/picture.h"

void TPicture::SetBitmap(std::unique_ptr<TBitmap> bitmap) {
    bitmap_ = std::move(bitmap);
    if (bitmap_) bitmap_->SetOnChange([this] { changed(); });
    changed();
}

void TPicture::Assign(const TPicture* source) {
    // The clone is made before the old bitmap goes, so a picture can be assigned to itself.
    SetBitmap(source && source->Bitmap() ? source->Bitmap()->Clone() : nullptr);
}

void TPicture::changed() const {
    if (onChange_) onChange_();
}
