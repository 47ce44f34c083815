// The drawing calls: validation of every argument, then the work.
#include "gdi/gdi.h"

#include "gdi/raster/cosmetic_line.h"
#include "gdi/api/handle_table.h"
#include "gdi/raster/polygon_fill.h"
#include "gdi/stroke/stroker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

using gdi::HandleTable;

namespace {

// Colours carry no palette or system-colour flags here: the top byte is 0.
bool isPlainColor(COLORREF color) { return (color & 0xFF000000u) == 0; }

std::optional<gdi::Pen> penFromArguments(DWORD style, DWORD width, const LOGBRUSH* brush,
                                         DWORD styleCount, const DWORD* styleArray) {
    constexpr DWORD known = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
    if ((style & ~known) != 0 || (style & PS_STYLE_MASK) != PS_SOLID) return std::nullopt;
    if (styleCount != 0 || styleArray != nullptr) return std::nullopt;
    if (!brush || brush->lbStyle != BS_SOLID || !isPlainColor(brush->lbColor)) return std::nullopt;
    const std::uint32_t pixel = gdi::pixelFromColor(brush->lbColor);
    const DWORD type = style & PS_TYPE_MASK, cap = style & PS_ENDCAP_MASK, join = style & PS_JOIN_MASK;
    if (type == PS_COSMETIC) {
        // Cosmetic pens are one pixel wide and have no caps or joins.
        if (width != 1 || cap != 0 || join != 0) return std::nullopt;
        return gdi::Pen{false, {}, pixel};
    }
    if (type != PS_GEOMETRIC || width > DWORD(std::numeric_limits<LONG>::max())) return std::nullopt;
    // The caps and the joins there are have the lowest values of their bits.
    if (cap > PS_ENDCAP_FLAT || join > PS_JOIN_MITER) return std::nullopt;
    return gdi::Pen{true, {std::int64_t(width), gdi::EndCap(cap), gdi::Join(join)}, pixel};
}

// The calls never throw, as their callers rely on (DeleteObject runs in
// destructors): running out of memory, or a lock that cannot be taken,
// is a failure like any other.
template <class Result, class Work>
Result guarded(Result failure, Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        return failure;
    }
}

// The same with work(table) run with the table locked.
template <class Result, class Work>
Result onTable(Result failure, Work&& work) noexcept {
    return guarded(failure, [&]() -> Result {
        HandleTable& table = HandleTable::instance();
        std::lock_guard lock(table.mutex());
        return work(table);
    });
}

// The same with work(table, dc), when `handle` names a live DC.
template <class Result, class Work>
Result onDC(Result failure, HDC handle, Work&& work) noexcept {
    return onTable(failure, [&](HandleTable& table) -> Result {
        gdi::DeviceContext* dc = table.find<gdi::DeviceContext>(handle);
        return dc ? work(table, *dc) : failure;
    });
}

// What drawing on a DC needs, copied out of the table under its lock, so
// that painting takes no lock: the pixels belong to the DC's owner, and
// the pen and brush are values.
struct Drawing {
    gdi::BitmapView bitmap;
    gdi::Pen pen;
    gdi::Brush brush;
    double miterLimit;
};

std::optional<Drawing> drawingOn(HDC handle) {
    return onDC(std::optional<Drawing>(), handle, [](HandleTable& table, const gdi::DeviceContext& dc) {
        return std::optional(Drawing{dc.bitmap, table.penOf(dc), table.brushOf(dc), dc.miterLimit});
    });
}

// Working space of the scan converters, kept from one call to the next: one
// per thread, so that threads drawing on their own DCs never wait.
struct Scratch {
    gdi::Stroker stroker;
    gdi::Sweep sweep;
    gdi::PolygonFiller filler;
};
Scratch& scratch() {
    thread_local Scratch working;
    return working;
}

// Strokes the figure prepared in `stroker` with the pen.
void strokeFigure(const Drawing& d, std::span<const POINT> points, bool closed) {
    const gdi::SpanWriter writer(d.bitmap, d.pen.pixel);
    if (!d.pen.geometric) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) gdi::drawCosmeticLine(writer, points[i], points[i + 1]);
        if (closed) gdi::drawCosmeticLine(writer, points.back(), points.front());
        return;
    }
    Scratch& s = scratch();
    s.sweep.start(writer, gdi::paintingFor(s.stroker.mostPieces(), d.pen.shape.width, s.stroker.retraced()));
    s.stroker.stroke(s.sweep, d.pen.shape, d.miterLimit);
    s.sweep.finish();
}

// Polygon and Polyline (gdi.h).
BOOL drawFigure(HDC dcHandle, const POINT* points, int count, bool closed) noexcept {
    return guarded(FALSE, [&]() -> BOOL {
        const std::optional<Drawing> d = drawingOn(dcHandle);
        if (!points || count < 2 || !d) return FALSE;
        const std::span<const POINT> figure(points, std::size_t(count));
        // All the working space first, so running out of memory draws nothing.
        Scratch& s = scratch();
        const bool filled = closed && !d->brush.hollow;
        if (filled) s.filler.prepare(figure, d->bitmap);
        if (d->pen.geometric) {
            s.stroker.setFigure(figure, closed);
            s.sweep.reserve(d->bitmap.width, d->bitmap.height, s.stroker.mostPieces());
        }
        if (filled) s.filler.paint(gdi::SpanWriter(d->bitmap, d->brush.pixel));
        strokeFigure(*d, figure, closed);
        return TRUE;
    });
}

}  // namespace

HDC CreateBitmapDC(std::uint32_t* bits, int width, int height) noexcept {
    auto side = [](int n) { return n >= 0 && n <= GDI_MAX_BITMAP_SIDE; };
    if (!side(width) || !side(height) || (!bits && width > 0 && height > 0)) return nullptr;
    return onTable(HDC(nullptr), [&](HandleTable& table) { return HDC(table.add(gdi::BitmapView{bits, width, height})); });
}

BOOL DeleteDC(HDC dc) noexcept {
    return onTable(FALSE, [&](HandleTable& table) { return BOOL(table.removeDC(dc)); });
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styleArray) noexcept {
    const std::optional<gdi::Pen> pen = penFromArguments(style, width, brush, styleCount, styleArray);
    if (!pen) return nullptr;
    return onTable(HPEN(nullptr), [&](HandleTable& table) { return HPEN(table.add(*pen)); });
}

HBRUSH CreateSolidBrush(COLORREF color) noexcept {
    if (!isPlainColor(color)) return nullptr;
    return onTable(HBRUSH(nullptr), [&](HandleTable& table) {
        return HBRUSH(table.add(gdi::Brush{false, gdi::pixelFromColor(color)}));
    });
}

HGDIOBJ GetStockObject(int which) noexcept {
    return guarded(HGDIOBJ(nullptr), [&] { return HandleTable::instance().stockObject(which); });
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) noexcept {
    return onDC(HGDIOBJ(nullptr), dc, [&](HandleTable& table, gdi::DeviceContext& found) {
        return table.select(found, object);
    });
}

BOOL DeleteObject(HGDIOBJ object) noexcept {
    return onTable(FALSE, [&](HandleTable& table) { return BOOL(table.remove(object)); });
}

BOOL SetMiterLimit(HDC dc, FLOAT limit, FLOAT* oldLimit) noexcept {
    if (!(limit >= 1.0f) || !std::isfinite(limit)) return FALSE;
    return onDC(FALSE, dc, [&](HandleTable&, gdi::DeviceContext& found) {
        if (oldLimit) *oldLimit = FLOAT(found.miterLimit);
        found.miterLimit = limit;
        return TRUE;
    });
}

BOOL Polygon(HDC dc, const POINT* points, int count) noexcept { return drawFigure(dc, points, count, true); }

BOOL Polyline(HDC dc, const POINT* points, int count) noexcept { return drawFigure(dc, points, count, false); }

int FillRect(HDC dc, const RECT* rect, HBRUSH brushHandle) noexcept {
    using Target = std::pair<gdi::BitmapView, gdi::Brush>;
    const std::optional<Target> target =
        onDC(std::optional<Target>(), dc, [&](HandleTable& table, const gdi::DeviceContext& found) {
            const gdi::Brush* brush = table.find<gdi::Brush>(brushHandle);
            return brush ? std::optional(Target{found.bitmap, *brush}) : std::nullopt;
        });
    if (!rect || !target) return FALSE;
    const auto& [bitmap, brush] = *target;
    const int left = std::max<LONG>(rect->left, 0), right = std::min<LONG>(rect->right, bitmap.width);
    const int top = std::max<LONG>(rect->top, 0), bottom = std::min<LONG>(rect->bottom, bitmap.height);
    if (!brush.hollow) gdi::SpanWriter(bitmap, brush.pixel).rect(left, top, right, bottom);
    return TRUE;
}

GdiObjectCounts GdiLiveObjects() noexcept {
    return onTable(GdiObjectCounts{-1, -1, -1}, [](HandleTable& table) { return table.counts(); });
}
