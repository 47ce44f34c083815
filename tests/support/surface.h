// A small white bitmap with its own device context, for drawing tests.
#pragma once

#include "gdi/gdi.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// Doubles as the mark of an untouched pixel, so a white stroke counts as nothing painted.
inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class Surface {
public:
    // dc_ is declared after pixels_, so the buffer exists when its address is handed over. The
    // vector must not be resized while the device context lives.
    Surface(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height, kWhite),
          dc_(CreateBitmapDC(pixels_.data(), width, height)) {}
    ~Surface() { DeleteDC(dc_); }
    // A copy would share dc_, which is tied to the first one's pixels, and delete it a second
    // time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // Stored row by row and unchecked: x equal to the width reads the next row's first pixel.
    std::uint32_t at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    bool painted(int x, int y) const { return at(x, y) != kWhite; }
    int count(std::uint32_t pixel) const {
        int n = 0;
        for (std::uint32_t p : pixels_) n += p == pixel;
        return n;
    }
    int paintedCount() const { return width_ * height_ - count(kWhite); }

    // Selects a new geometric pen, draws, and deletes the pen.
    BOOL stroke(std::initializer_list<POINT> points, bool closed, DWORD capAndJoin, DWORD width,
                COLORREF color = RGB(0, 170, 85)) {
        LOGBRUSH brush{BS_SOLID, color, 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | capAndJoin, width, &brush, 0, nullptr);
        HGDIOBJ old = SelectObject(dc_, pen);
        std::vector<POINT> figure(points);
        // Polygon joins the last point to the first itself, so callers do not repeat it.
        BOOL ok = closed ? Polygon(dc_, figure.data(), int(figure.size()))
                         : Polyline(dc_, figure.data(), int(figure.size()));
        // A pen must not be deleted while selected, so the old one goes back first.
        SelectObject(dc_, old);
        DeleteObject(pen);
        return ok;
    }

    // The bitmap as text, '#' for painted pixels: for failure messages.
    std::string picture() const {
        std::string s;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) s += painted(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    HDC dc_;
};

// 0xFFRRGGBB, as the bitmap holds a COLORREF.
inline std::uint32_t pixelOf(COLORREF c) {
    // Red and blue change places: RGB(0, 170, 85) is 0x0055AA00 and becomes 0xFF00AA55.
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace testing_support
