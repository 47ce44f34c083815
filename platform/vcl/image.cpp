/*
 * Joins a picture to its widget: every change the picture reports hands its current bitmap to the
 * view.
 */
#include "image.h"

#include "image_view.h"

TImage::TImage() : TControl(std::make_unique<ImageView>()) {
    picture_.SetOnChange([this] { view()->Show(picture_.Bitmap()); });
}

ImageView* TImage::view() const { return static_cast<ImageView*>(Widget()); }

TCanvas* TImage::Canvas() {
    // SetBitmap reports the change, so the view has the new bitmap before anything is drawn on it.
    if (!picture_.Bitmap()) picture_.SetBitmap(std::make_unique<TBitmap>(Width(), Height()));
    return picture_.Bitmap()->Canvas();
}
