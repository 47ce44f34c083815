#include "image_view.h"

#include "picture.h"

#include <QImage>
#include <QPainter>

ImageView::ImageView(const TPicture& picture) : picture_(picture) {
    // A picture is only looked at: clicks go to the form, focus skips it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageView::paintEvent(QPaintEvent*) {
    // Read at every paint: the picture may have a new bitmap since the last.
    const TBitmap* bitmap = picture_.Bitmap();
    if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) return;
    // The bitmap's words are already RGB32: wrap them, no copy, no conversion.
    const QImage image(reinterpret_cast<const uchar*>(bitmap->Bits()), bitmap->Width(), bitmap->Height(),
                       qsizetype(bitmap->Width()) * 4, QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
}
