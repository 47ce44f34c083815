// Build step: draws the program's icon with the program's own drawing layer
// and writes it as one PNG per size (256, 48, 32, 24 and 16), which the
// program carries for its window and the desktop's icon theme installs, and
// as an SVG drawing of the same geometry for sizes in between.
//
//   make_icon PNG_DIR OUT.svg
#include "gdi/gdi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSizes[] = {256, 48, 32, 24, 16};
constexpr int kOversample = 4;
constexpr std::uint32_t kKey = 0xFFFF00FFu;  // magenta: "no icon here"

void stroke(HDC dc, const std::vector<POINT>& points, DWORD style, int width, COLORREF color) {
    LOGBRUSH brush{BS_SOLID, color, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | style, DWORD(width), &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(dc, pen);
    Polygon(dc, points.data(), int(points.size()));
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The icon at n x n: a light rounded tile, a thick green triangle with
// pointed corners, and its thin white middle line. Small sizes get a bolder
// stroke and no middle line, which would wash the green out.
struct Geometry {
    int tileInset;   // the tile's sides, before its rounding
    int tileRound;   // the width of the round-joined stroke that rounds it
    std::vector<POINT> triangle;
    int greenWidth;
    int whiteWidth;  // 0: no middle line
};

Geometry geometryFor(int n) {
    const bool small = n < 32 * kOversample;
    const int round = n / 5;
    return {n / 32 + round / 2, round,
            {{n / 2, n * 27 / 100}, {n * 78 / 100, n * 77 / 100}, {n * 22 / 100, n * 77 / 100}},
            small ? n / 6 : n / 9, small ? 0 : kOversample};
}

constexpr COLORREF kTile = RGB(244, 244, 240), kGreen = RGB(85, 170, 0), kWhite = RGB(255, 255, 255);

std::vector<std::uint32_t> drawLarge(int n) {
    const Geometry g = geometryFor(n);
    std::vector<std::uint32_t> pixels(std::size_t(n) * n, kKey);
    HDC dc = CreateBitmapDC(pixels.data(), n, n);
    const int i = g.tileInset;
    HBRUSH tile = CreateSolidBrush(kTile);
    SelectObject(dc, tile);
    stroke(dc, {{i, i}, {n - i, i}, {n - i, n - i}, {i, n - i}}, PS_JOIN_ROUND, g.tileRound, kTile);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(tile);
    stroke(dc, g.triangle, PS_JOIN_MITER, g.greenWidth, kGreen);
    if (g.whiteWidth > 0) stroke(dc, g.triangle, PS_JOIN_MITER, g.whiteWidth, kWhite);
    DeleteDC(dc);
    return pixels;
}

// The same drawing, in the same units, as SVG: a square stroked with round
// joins is a rounded square, and the strokes keep their miters (the drawing
// layer's miter limit is 10, SVG's default 4 would do as well here).
QByteArray svgOf(int n) {
    const Geometry g = geometryFor(n);
    auto colour = [](COLORREF c) {
        return QString::asprintf("#%02x%02x%02x", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                                 unsigned((c >> 16) & 0xFF));
    };
    QString points;
    for (const POINT& p : g.triangle) points += QString::asprintf("%d,%d ", int(p.x), int(p.y));
    points.chop(1);
    const int tile = g.tileInset - g.tileRound / 2;
    QString svg = QString::asprintf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 %d %d\">\n"
        "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"%d\" fill=\"%s\"/>\n",
        n, n, tile, tile, n - 2 * tile, n - 2 * tile, g.tileRound / 2, qPrintable(colour(kTile)));
    svg += QString::asprintf(
        "  <polygon points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%d\" "
        "stroke-linejoin=\"miter\" stroke-miterlimit=\"10\"/>\n",
        qPrintable(points), qPrintable(colour(kGreen)), g.greenWidth);
    svg += QString::asprintf(
        "  <polygon points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%d\" "
        "stroke-linejoin=\"miter\" stroke-miterlimit=\"10\"/>\n</svg>\n",
        qPrintable(points), qPrintable(colour(kWhite)), g.whiteWidth);
    return svg.toUtf8();
}

bool writeFile(const char* path, const QByteArray& bytes) {
    QFile out(QString::fromLocal8Bit(path));
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) return true;
    std::fprintf(stderr, "make_icon: cannot write %s\n", path);
    return false;
}

// Averages each block of oversampled pixels; the key colour turns into
// transparency, so the edges come out smooth.
QImage iconOfSize(int size) {
    const int n = size * kOversample;
    const std::vector<std::uint32_t> large = drawLarge(n);
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, covered = 0;
            for (int j = 0; j < kOversample; ++j) {
                for (int i = 0; i < kOversample; ++i) {
                    const std::uint32_t p = large[std::size_t(y * kOversample + j) * n + x * kOversample + i];
                    if (p == kKey) continue;
                    ++covered;
                    r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
                }
            }
            const int all = kOversample * kOversample;
            image.setPixel(x, y, covered == 0 ? 0u
                                              : qRgba(r / covered, g / covered, b / covered, covered * 255 / all));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon PNG_DIR OUT.svg\n");
        return 2;
    }
    const QString pngDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(pngDir);
    for (int size : kSizes) {
        const QString png = pngDir + QString("/extpen-%1.png").arg(size);
        if (!iconOfSize(size).save(png, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(png));
            return 1;
        }
    }
    // The SVG in the large bitmap's units: the same integers, unscaled.
    return writeFile(argv[2], svgOf(256 * kOversample)) ? 0 : 1;
}
