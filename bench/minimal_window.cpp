// The yardstick for start-up: a bare Qt window of extpen's size, filled with
// extpen's green so the same probe sees it arrive on screen. With --texts it
// also shows extpen's texts in extpen's font, as plain labels.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    const bool texts = argc > 1 && std::strcmp(argv[1], "--texts") == 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QWidget window;
    if (texts) {
        QFont::insertSubstitutions("ＭＳ Ｐゴシック", {"IPAPGothic", "IPAGothic"});
        QFont font("ＭＳ Ｐゴシック");
        font.setPixelSize(12);
        window.setFont(font);
        window.setWindowTitle("ExtCreatePen  閉じた図形と開いた図形 三角形");
        const char* lines[] = {"線の端点", "PS_ENDCAP_FLAT", "PS_ENDCAP_ROUND", "PS_ENDCAP_SQUARE",
                               "接合スタイル", "PS_JOIN_BEVEL", "PS_JOIN_MITER", "PS_JOIN_ROUND"};
        for (int i = 0; i < 8; ++i) {
            auto* label = new QLabel(QString::fromUtf8(lines[i]), &window);
            label->move(8 + (i / 4) * 172, 4 + (i % 4) * 17);
        }
    }
    window.setFixedSize(344, 241);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x55, 0xAA, 0x00));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(screen.center() - QPoint(172, 120));
    window.show();
    return app.exec();
}
