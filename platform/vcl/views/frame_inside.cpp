// Finding the rows inside a group box's frame from the frame as drawn.
#include "vcl/views/frame_inside.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

QRect FrameInside(const QGroupBox& box, const QStyleOptionGroupBox& option, const QRect& contents) {
    if (contents.isEmpty() || box.size().isEmpty()) return contents;
    // One column is enough, and the caption is not needed to find the lines:
    // measuring its text is most of what a frame costs the style.
    const int x = contents.center().x(), middle = contents.center().y();
    QImage frame(1, box.height(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        painter.translate(-x, 0);
        QStyleOptionGroupBox alone = option;
        alone.subControls = QStyle::SC_GroupBoxFrame;
        alone.text.clear();
        box.style()->drawComplexControl(QStyle::CC_GroupBox, &alone, &painter, &box);
    }
    const QRgb inside = frame.pixel(0, middle);
    int top = middle, bottom = middle;
    while (top > contents.top() && frame.pixel(0, top - 1) == inside) --top;
    while (bottom + 1 < frame.height() && frame.pixel(0, bottom + 1) == inside) ++bottom;
    // A frame whose middle shades off has no run of one colour to go by.
    if (bottom - top + 1 < contents.height() / 2) return contents;
    return QRect(contents.left(), top, contents.width(), bottom - top + 1);
}
