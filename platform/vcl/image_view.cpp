#include "image_view.h"

#include "bitmap.h"

#include <QImage>
#include <QPainter>

ImageView::ImageView() {
    // A picture is only looked at: clicks go to the form, focus skips it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageView::Show(const TBitmap* bitmap) {
    bitmap_ = bitmap;
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    if (!bitmap_ || bitmap_->Width() == 0 || bitmap_->Height() == 0) return;
    // The bitmap's words are already RGB32: wrap them, no copy, no conversion.
    const QImage image(reinterpret_cast<const uchar*>(bitmap_->Bits()), bitmap_->Width(), bitmap_->Height(),
                       qsizetype(bitmap_->Width()) * 4, QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
}
