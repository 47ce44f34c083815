/*
 * Turns a TColor into a COLORREF, reading system colours from the application's palette at each
 * call, so that a changed palette counts from the next call on.
 */
#include "vcl/graphics/types.h"

#include "vcl/base/system.h"

#include <QApplication>
#include <QPalette>

namespace {
COLORREF fromQColor(const QColor& c) { return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())); }
}  // namespace

// System colours come from the desktop's palette, as they do on the platform.
COLORREF ColorToRGB(TColor color) {
    // System colours have the top bit set and so are negative: clWhite returns here as 0xFFFFFF,
    // clBtnFace (0x8000000F) goes on to the switch.
    if (color >= 0) return COLORREF(color) & 0x00FFFFFFu;
    const QPalette palette = QApplication::palette();
    switch (color) {
        case clBtnFace: return fromQColor(palette.color(QPalette::Button));
        case clWindowText: return fromQColor(palette.color(QPalette::WindowText));
        case clWindow: return fromQColor(palette.color(QPalette::Base));
        default: throw Exception("Unknown system colour $" + QString::number(quint32(color), 16).toStdString() + ".");
    }
}
