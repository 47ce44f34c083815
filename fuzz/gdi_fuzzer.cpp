// Drives the drawing layer with any sequence of calls: handles of every kind
// (live, deleted, stale, forged), pens of any style and width, any points,
// any order of selecting and deleting. At the end everything made is
// deleted and the live counts must be back where they started.
#include "gdi/gdi.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Deals the fuzzer's bytes out as typed values. Once the bytes run out it yields zeros, so a step
// can finish without checking.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    template <class T>
    T take() {
        T value{};
        // Only the bytes that are left are copied. With size_ 5 and at_ 4, a four-byte take copies
        // 1 byte, leaves the others zero and moves at_ to 8, after which empty() holds.
        std::size_t n = std::min(sizeof(T), size_ - std::min(at_, size_));
        std::memcpy(&value, data_ + at_, n);
        at_ += sizeof(T);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The DC draws straight into pixels, so the vector must keep its size and outlive the DC.
struct Bitmap {
    std::vector<std::uint32_t> pixels;
    HDC dc;
};

// Widths and coordinates near the interesting edges of their ranges.
std::int32_t interesting(Input& in) {
    switch (in.take<std::uint8_t>() % 4) {
        case 0: return in.take<std::int8_t>();
        case 1: return in.take<std::int16_t>();
        case 2: return in.take<std::int32_t>();
        // Lands within 255 of either end of the range, where sums and differences of coordinates
        // would overflow 32 bits.
        default: return (in.take<std::uint8_t>() & 1) ? INT32_MAX - in.take<std::uint8_t>() : INT32_MIN + in.take<std::uint8_t>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One process runs many inputs, so the final check compares with the counts at entry, not with
    // zero.
    const GdiObjectCounts baseline = GdiLiveObjects();
    Input in(data, size);
    std::vector<std::unique_ptr<Bitmap>> bitmaps;
    std::vector<HGDIOBJ> objects;  // every pen and brush made, deleted or not
    // Picks below 200 choose a handle made earlier, 200 to 229 a stock index from 0 to 8, and the
    // rest a forged handle from eight raw bytes. With three objects, pick 7 gives objects[1]; with
    // none, low picks fall through to stock objects.
    auto anyObject = [&]() -> HGDIOBJ {
        const std::uint8_t pick = in.take<std::uint8_t>();
        if (pick < 200 && !objects.empty()) return objects[pick % objects.size()];
        if (pick < 230) return GetStockObject(in.take<std::uint8_t>() % 9);
        return reinterpret_cast<HGDIOBJ>(std::uintptr_t(in.take<std::uint64_t>()));
    };
    // Picks from 240 up pass a pen, brush or forged value where a DC is expected.
    auto anyDC = [&]() -> HDC {
        const std::uint8_t pick = in.take<std::uint8_t>();
        if (pick < 240 && !bitmaps.empty()) return bitmaps[pick % bitmaps.size()]->dc;
        return reinterpret_cast<HDC>(anyObject());
    };
    // The step limit bounds the time one input can take.
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        switch (in.take<std::uint8_t>() % 10) {
            case 0: {
                // Sides run from 0 to 64. An empty bitmap has no pixels to point at, and
                // CreateBitmapDC accepts null bits when either side is 0.
                const int w = in.take<std::uint8_t>() % 65, h = in.take<std::uint8_t>() % 65;
                auto b = std::make_unique<Bitmap>();
                b->pixels.assign(std::size_t(w) * h, 0xFFFFFFFFu);
                b->dc = CreateBitmapDC(b->pixels.empty() ? nullptr : b->pixels.data(), w, h);
                if (b->dc) bitmaps.push_back(std::move(b));
                break;
            }
            case 1:
                if (!bitmaps.empty()) {
                    const std::size_t i = in.take<std::uint8_t>() % bitmaps.size();
                    // An entry stays in the list until its DC is deleted, so a refusal here is a
                    // failure. The DC goes before erase() frees the pixels it points at.
                    if (!DeleteDC(bitmaps[i]->dc)) __builtin_trap();
                    bitmaps.erase(bitmaps.begin() + std::ptrdiff_t(i));
                }
                break;
            case 2: {
                // The mask leaves one bit of the top byte, so some colours are plain and others
                // must be refused.
                const LOGBRUSH brush{in.take<std::uint8_t>() % 3u, in.take<COLORREF>() & 0x01FFFFFFu, 0};
                // Mostly builds a geometric style with cap and join values from 0 to 2: 1 and 2
                // give 0x100 | 0x2000, a square cap with a miter join. Otherwise the style is raw
                // bits.
                const DWORD style = in.take<std::uint8_t>() < 200 ? (PS_GEOMETRIC | (in.take<std::uint8_t>() % 3) << 8 |
                                                                    (in.take<std::uint8_t>() % 3) << 12)
                                                                 : in.take<DWORD>();
                const DWORD styleCount = in.take<std::uint8_t>() < 240 ? 0 : 2;
                const DWORD dashes[2] = {3, 1};
                HPEN pen = ExtCreatePen(style, DWORD(interesting(in)), in.take<std::uint8_t>() < 250 ? &brush : nullptr,
                                        styleCount, styleCount ? dashes : nullptr);
                if (pen) objects.push_back(pen);
                break;
            }
            case 3:
                if (HBRUSH b = CreateSolidBrush(in.take<COLORREF>() & 0x01FFFFFFu)) objects.push_back(b);
                break;
            case 4: SelectObject(anyDC(), anyObject()); break;
            // The handle stays in objects, so later steps can select or delete it again when
            // stale, or delete it while a DC still has it selected.
            case 5: DeleteObject(anyObject()); break;
            case 6: {
                float limit;
                const std::uint32_t bits = in.take<std::uint32_t>();
                // Copying raw bits also produces NaN, infinities and negative limits, which
                // SetMiterLimit must refuse.
                std::memcpy(&limit, &bits, sizeof limit);
                SetMiterLimit(anyDC(), limit, nullptr);
                break;
            }
            case 7:
            case 8: {
                const bool closed = in.take<std::uint8_t>() & 1;
                // From 0 to 11 points; counts of 0 and 1 test the refusal of figures that are too
                // short.
                std::vector<POINT> points(in.take<std::uint8_t>() % 12);
                for (POINT& p : points) p = {interesting(in), interesting(in)};
                HDC dc = anyDC();
                closed ? Polygon(dc, points.data(), int(points.size())) : Polyline(dc, points.data(), int(points.size()));
                break;
            }
            case 9: {
                // The edges are drawn independently, so reversed and empty rectangles reach the
                // clipping too.
                const RECT r{interesting(in), interesting(in), interesting(in), interesting(in)};
                FillRect(anyDC(), &r, static_cast<HBRUSH>(anyObject()));
                break;
            }
        }
    }
    for (auto& b : bitmaps)
        if (!DeleteDC(b->dc)) __builtin_trap();
    // Some of these were deleted during the steps, so a refusal is expected and the result is not
    // checked.
    for (HGDIOBJ o : objects) DeleteObject(o);
    const GdiObjectCounts after = GdiLiveObjects();
    if (after.pens != baseline.pens || after.brushes != baseline.brushes || after.dcs != baseline.dcs) __builtin_trap();
    return 0;
}
