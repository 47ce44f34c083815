// Build step: draws the program's icon with the program's own drawing layer
// and writes it as an icon file (256 x 256 as PNG, then 48, 32, 24 and 16 as
// 32-bit bitmaps) and as one PNG per size for the desktop's icon theme.
//
//   make_icon OUT.ico PNG_DIR
#include "gdi/gdi.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>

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
std::vector<std::uint32_t> drawLarge(int n) {
    const bool small = n < 32 * kOversample;
    std::vector<std::uint32_t> pixels(std::size_t(n) * n, kKey);
    HDC dc = CreateBitmapDC(pixels.data(), n, n);
    const int round = n / 5, inset = n / 32 + round / 2;
    HBRUSH tile = CreateSolidBrush(RGB(244, 244, 240));
    SelectObject(dc, tile);
    stroke(dc, {{inset, inset}, {n - inset, inset}, {n - inset, n - inset}, {inset, n - inset}}, PS_JOIN_ROUND,
           round, RGB(244, 244, 240));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(tile);
    const std::vector<POINT> triangle{{n / 2, n * 27 / 100}, {n * 78 / 100, n * 77 / 100}, {n * 22 / 100, n * 77 / 100}};
    stroke(dc, triangle, PS_JOIN_MITER, small ? n / 6 : n / 9, RGB(85, 170, 0));
    if (!small) stroke(dc, triangle, PS_JOIN_MITER, kOversample, RGB(255, 255, 255));
    DeleteDC(dc);
    return pixels;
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

void put16(QByteArray& out, unsigned v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void put32(QByteArray& out, std::uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); }

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon image as a 32-bit bitmap: header, rows bottom-up in BGRA, then
// the 1-bit mask (set where fully transparent), rows padded to 32 bits.
QByteArray bitmapOf(const QImage& image) {
    const int size = image.width();
    QByteArray out;
    put32(out, 40), put32(out, std::uint32_t(size)), put32(out, std::uint32_t(size * 2));
    put16(out, 1), put16(out, 32);
    for (int i = 0; i < 6; ++i) put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) put32(out, image.pixel(x, y));
    const int maskRow = (size + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon OUT.ico PNG_DIR\n");
        return 2;
    }
    const QString pngDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(pngDir);
    std::vector<QByteArray> images;
    for (int size : kSizes) {
        const QImage image = iconOfSize(size);
        const QString png = pngDir + QString("/extpen-%1.png").arg(size);
        if (!image.save(png, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(png));
            return 1;
        }
        images.push_back(size == 256 ? pngOf(image) : bitmapOf(image));
    }
    QByteArray ico;
    put16(ico, 0), put16(ico, 1), put16(ico, unsigned(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = kSizes[i];
        ico.append(char(size == 256 ? 0 : size)).append(char(size == 256 ? 0 : size)).append('\0').append('\0');
        put16(ico, 1), put16(ico, 32), put32(ico, std::uint32_t(images[i].size())), put32(ico, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const QByteArray& image : images) ico.append(image);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size()) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
