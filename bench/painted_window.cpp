// The yardstick for start-up instructions: extpen's window as a plain
// QWidget that paints everything itself with QPainter, its texts in
// IPAPGothic named directly (no lookup of the Windows face name): the two
// captioned group frames with their radio buttons, and the two pictures with
// the same four strokes.
#include "qpainter_peer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

class PaintedWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // The last argument is the checked row, counted from 0: row 1 here and row 2 below are the
        // round cap and join that the strokes use.
        group(painter, QRect(8, 8, 160, 68), "線の端点", {"PS_ENDCAP_FLAT", "PS_ENDCAP_ROUND", "PS_ENDCAP_SQUARE"}, 1);
        group(painter, QRect(180, 8, 156, 68), "接合スタイル", {"PS_JOIN_BEVEL", "PS_JOIN_MITER", "PS_JOIN_ROUND"}, 2);
        for (int side = 0; side < 2; ++side) {
            QImage picture(150, 150, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter pen(&picture);
            // Side 0 draws strokes 1 and 2, side 1 draws strokes 3 and 4.
            strokeWithQPainter(pen, 1 + 2 * side, Qt::RoundCap, Qt::RoundJoin);
            strokeWithQPainter(pen, 2 + 2 * side, Qt::RoundCap, Qt::RoundJoin);
            pen.end();
            painter.drawImage(side == 0 ? 8 : 180, 84, picture);
        }
    }

private:
    void group(QPainter& painter, const QRect& box, const char* caption, std::initializer_list<const char*> items,
               int checked) {
        // Half a text height puts the top edge of the frame level with the middle of the caption.
        const int line = fontMetrics().height() / 2;
        painter.setPen(palette().color(QPalette::Mid));
        // The outline reaches one pixel past the rectangle's width and height, hence the -1 on the
        // right and bottom.
        painter.drawRoundedRect(box.adjusted(0, line, -1, -1), 2, 2);
        const QString title = QString::fromUtf8(caption);
        const QRect captionBox(box.left() + 6, box.top(), fontMetrics().horizontalAdvance(title) + 4,
                               fontMetrics().height());
        // Erases the frame's edge behind the caption, so it has to come after the frame and before
        // the text.
        painter.fillRect(captionBox, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(captionBox, Qt::AlignCenter, title);
        int row = 0;
        for (const char* item : items) {
            QStyleOptionButton indicator;
            // initFrom sets the rectangle and state from the whole widget, so both are adjusted
            // after it.
            indicator.initFrom(this);
            // Rows are 17 pixels apart: the 13-pixel indicators start 14, 31 and 48 below the box
            // top, so the last ends at 61 of 68.
            indicator.rect = QRect(box.left() + 8, box.top() + 14 + row * 17, 13, 13);
            indicator.state |= row == checked ? QStyle::State_On : QStyle::State_Off;
            style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);
            painter.drawText(box.left() + 26, box.top() + 25 + row * 17, QString::fromUtf8(item));
            ++row;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // QApplication keeps a reference to this count, so it must outlive app; the value 1 hides any
    // further arguments from Qt.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    (void)argc;
    PaintedWindow window;
    QFont font("IPAPGothic");
    font.setPixelSize(12);
    window.setFont(font);
    window.setWindowTitle("ExtCreatePen  閉じた図形と開いた図形 三角形");
    window.setFixedSize(344, 241);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(screen.center() - QPoint(172, 120));
    window.show();
    return app.exec();
}
