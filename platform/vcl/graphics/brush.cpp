#include "vcl/graphics/brush.h"

#include "vcl/base/system.h"

#include <cstdio>

TBrush::TBrush(HDC dc) : dc_(dc) { realize(style_, color_); }

TBrush::~TBrush() {
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    if (owned_) DeleteObject(owned_);
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style != style_) realize(style, color_);
}

void TBrush::SetColor(TColor color) {
    if (color != color_) realize(style_, color);
}

// Stock brushes cover the common cases, so a new canvas costs no brush.
// Nothing changes until the new brush exists: a colour that cannot be
// made leaves the old brush selected, with its colour.
void TBrush::realize(TBrushStyle style, TColor color) {
    HGDIOBJ brush = nullptr;
    HBRUSH made = nullptr;
    if (style == TBrushStyle::bsClear) {
        brush = GetStockObject(NULL_BRUSH);
    } else if (COLORREF rgb = ColorToRGB(color); rgb == RGB(255, 255, 255)) {
        brush = GetStockObject(WHITE_BRUSH);
    } else {
        brush = made = CreateSolidBrush(rgb);
        if (!made) {
            char message[80];
            std::snprintf(message, sizeof message, "Cannot make a brush of colour $%08X.", unsigned(color));
            throw EInvalidGraphic(message);
        }
    }
    SelectObject(dc_, brush);
    if (owned_) DeleteObject(owned_);
    owned_ = made;
    style_ = style;
    color_ = color;
}
