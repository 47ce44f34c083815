#include "vcl/views/image_view.h"

#include "vcl/graphics/picture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

ImageView::ImageView(const TPicture& picture) : picture_(picture) {
    // A picture is only looked at: clicks go to the form, focus skips it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int ImageView::PixelBlock() const {
    // A ratio a rounding error below a whole number is that number.
    return std::max(1, int(std::floor(devicePixelRatioF() + 1e-6)));
}

void ImageView::paintEvent(QPaintEvent*) {
    // Read at every paint: the picture may have a new bitmap since the last.
    const TBitmap* bitmap = picture_.Bitmap();
    if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) return;
    // The bitmap's words are already RGB32: wrap them, no copy, no conversion.
    const QImage image(reinterpret_cast<const uchar*>(bitmap->Bits()), bitmap->Width(), bitmap->Height(),
                       qsizetype(bitmap->Width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const int block = PixelBlock();
    if (ratio == block) {
        painter.drawImage(0, 0, image);  // whole pixels as they are
        return;
    }
    // From here on one unit is one device pixel, the widget's top-left at 0, 0.
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    const QSizeF area = QSizeF(size()) * ratio;
    const QSize shown = image.size() * block;
    // The middle of the area, on a device pixel's edge.
    auto start = [](qreal from, qreal room, int length) {
        return std::round(from + (room - length) / 2) - from;
    };
    const QPointF at(start(origin.x(), area.width(), shown.width()), start(origin.y(), area.height(), shown.height()));
    painter.fillRect(QRectF(QPointF(0, 0), area), Qt::white);
    painter.drawImage(QRectF(at, QSizeF(shown)), image);
}
