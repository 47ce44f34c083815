/*
 * Keeps a brush matching the style and colour selected in a device context, choosing it anew when
 * either changes. owned_ is set only for a brush created here; it stays null for stock brushes,
 * which are not deleted.
 */
#include "brush.h"

#include "system.h"

#include <cstdio>

TBrush::TBrush(HDC dc) : dc_(dc) { realize(); }

TBrush::~TBrush() {
    // A selected brush must not be deleted, so a stock one takes its place first.
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    if (owned_) DeleteObject(owned_);
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_) return;
    style_ = style;
    realize();
}

void TBrush::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    realize();
}

// Stock brushes cover the common cases, so a new canvas costs no brush.
void TBrush::realize() {
    HBRUSH previous = owned_;
    owned_ = nullptr;
    HGDIOBJ brush = nullptr;
    if (style_ == TBrushStyle::bsClear) {
        brush = GetStockObject(NULL_BRUSH);
    } else if (COLORREF rgb = ColorToRGB(color_); rgb == RGB(255, 255, 255)) {
        brush = GetStockObject(WHITE_BRUSH);
    } else {
        brush = owned_ = CreateSolidBrush(rgb);
        if (!owned_) {
            char message[80];
            std::snprintf(message, sizeof message, "Cannot make a brush of colour $%08X.", unsigned(color_));
            throw EInvalidGraphic(message);
        }
    }
    // The old brush is deleted only once the new one has replaced it in the context.
    SelectObject(dc_, brush);
    if (previous) DeleteObject(previous);
}
