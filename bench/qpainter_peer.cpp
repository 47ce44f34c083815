/*
 * Paints the redraw's numbered strokes, setting both pen and brush for each one so that neither
 * carries over from the stroke before. The thin white strokes 2 and 4 must follow the thick 1 and
 * 3, which would otherwise cover them.
 */
#include "qpainter_peer.h"

#include <QImage>
#include <QPen>
#include <QPolygon>

namespace {

QPen penFor(bool thick, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    QPen pen(thick ? QColor(0x55, 0xAA, 0x00) : QColor(Qt::white), thick ? 16 : 1, Qt::SolidLine, cap, join);
    // Qt measures the miter from the join point, in pen widths; the DC's
    // limit of 10 counts from the inner corner, twice as far.
    pen.setMiterLimit(5);
    return pen;
}

}  // namespace

void strokeWithQPainter(QPainter& painter, int stroke, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    static const QPolygon triangle({QPoint(80, 30), QPoint(130, 130), QPoint(30, 130)});
    const bool thick = stroke == 1 || stroke == 3;
    painter.setPen(penFor(thick, cap, join));
    // Only stroke 1 fills; a filled stroke 2 would cover the inner half of stroke 1's outline.
    painter.setBrush(stroke == 1 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    if (stroke == 3) painter.drawPolyline(triangle);
    else painter.drawPolygon(triangle);
}

void redrawWithQPainter(Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    for (int picture = 0; picture < 2; ++picture) {
        QImage image(150, 150, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Declared after image, so it is destroyed first, as a QPainter must end before its device
        // goes.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        strokeWithQPainter(painter, picture == 0 ? 1 : 3, cap, join);
        strokeWithQPainter(painter, picture == 0 ? 2 : 4, cap, join);
    }
}
