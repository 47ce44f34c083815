/*
 * Ties a picture to the widget that shows it: a change to the picture asks for a repaint, and the
 * accessible texts live in the widget.
 */
#include "vcl/components/image.h"

#include "vcl/views/image_view.h"

TImage::TImage() : TControl(std::make_unique<ImageView>(picture_)) {
    picture_.SetOnChange([this] { Widget()->update(); });
}

TCanvas* TImage::Canvas() {
    // An existing bitmap keeps its own size, even when the control has been resized since.
    if (!picture_.Bitmap()) picture_.SetBitmap(std::make_unique<TBitmap>(Width(), Height()));
    return picture_.Bitmap()->Canvas();
}

std::string TImage::AccessibleName() const { return Widget()->accessibleName().toStdString(); }
void TImage::SetAccessibleName(const std::string& name) { Widget()->setAccessibleName(QString::fromStdString(name)); }

std::string TImage::AccessibleDescription() const { return Widget()->accessibleDescription().toStdString(); }
void TImage::SetAccessibleDescription(const std::string& description) {
    Widget()->setAccessibleDescription(QString::fromStdString(description));
}
