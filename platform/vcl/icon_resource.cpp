/*
 * Builds one icon from an icon file: IconFromResource checks the 6-byte header, walks the 16-byte
 * entries after it and decodes each image that is narrow enough from its own slice of the bytes.
 * bitmapImage unpacks plain 32-bit bitmaps, PNG data goes to Qt, and an image neither of them
 * yields is read again from the file by its index. A file that cannot be opened, or has another
 * header, gives an empty icon.
 */
#include "icon_resource.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <cstdint>

namespace {

std::uint32_t little(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

// A 32-bit bitmap: a 40-byte header, then the rows bottom-up, each pixel
// B, G, R, A; the 1-bit mask after them says nothing the alpha does not.
QImage bitmapImage(const QByteArray& data) {
    if (data.size() < 40 || little(data, 0, 4) != 40 || little(data, 14, 2) != 32 || little(data, 16, 4) != 0)
        return {};
    // The header's height counts the colour rows and the mask rows together: 64 means an image 32
    // high.
    const int width = int(little(data, 4, 4)), height = int(little(data, 8, 4)) / 2;
    if (width <= 0 || width > 256 || height != width || data.size() < 40 + qsizetype(width) * height * 4) return {};
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Row 0 of a 32 x 32 image is stored last, at 40 + 31 * 32 * 4 = 4008.
        const qsizetype row = 40 + qsizetype(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) image.setPixel(x, y, little(data, row + qsizetype(x) * 4, 4));
    }
    return image;
}

QImage entryImage(const QByteArray& data) {
    if (data.startsWith("\x89PNG")) return QImage::fromData(data, "PNG");
    return bitmapImage(data);
}

}  // namespace

QIcon IconFromResource(const QString& resource, int largest) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QIcon icon;
    const int count = bytes.size() >= 6 && little(bytes, 0, 4) == 0x10000 ? int(little(bytes, 4, 2)) : 0;
    for (int i = 0; i < count && bytes.size() >= 6 + 16 * (i + 1); ++i) {
        const qsizetype entry = 6 + 16 * qsizetype(i);
        // The width is a single byte, so 256 is stored as 0.
        const int width = bytes[entry] ? std::uint8_t(bytes[entry]) : 256;
        const qsizetype size = little(bytes, entry + 8, 4), offset = little(bytes, entry + 12, 4);
        if (width > largest || offset + size > bytes.size()) continue;
        QImage image = entryImage(bytes.mid(offset, size));
        if (image.isNull()) {  // a kind of image read the general way
            QImageReader reader(resource);
            if (reader.jumpToImage(i)) image = reader.read();
        }
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
