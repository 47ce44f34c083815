// The drawing layer: device contexts over 32-bit bitmaps, pens and brushes in
// a handle table, and polygon and polyline drawing with geometric pens.
//
// The calls mirror the Windows GDI functions of the same names, so the program
// above reads like any GDI program. Like GDI, they report failure by return
// value (NULL or FALSE) and never throw; the layers above turn failures into
// exceptions where that is the right thing to do.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG_PTR = std::uintptr_t;
using BOOL = int;
using FLOAT = float;
using COLORREF = DWORD;  // 0x00BBGGRR

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Handles are opaque: they are never dereferenced, only looked up, so a stale
// or forged handle can only ever fail a lookup.
using HGDIOBJ = void*;
struct HPEN__;
struct HBRUSH__;
struct HDC__;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HDC = HDC__*;

struct POINT {
    LONG x, y;
};

struct RECT {
    LONG left, top, right, bottom;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}

// Brush styles.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_HOLLOW = 1;

// Pen style word: line style | end cap | join | type.
inline constexpr DWORD PS_SOLID = 0x00000000;
inline constexpr DWORD PS_STYLE_MASK = 0x0000000F;
inline constexpr DWORD PS_ENDCAP_ROUND = 0x00000000;
inline constexpr DWORD PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr DWORD PS_ENDCAP_FLAT = 0x00000200;
inline constexpr DWORD PS_ENDCAP_MASK = 0x00000F00;
inline constexpr DWORD PS_JOIN_ROUND = 0x00000000;
inline constexpr DWORD PS_JOIN_BEVEL = 0x00001000;
inline constexpr DWORD PS_JOIN_MITER = 0x00002000;
inline constexpr DWORD PS_JOIN_MASK = 0x0000F000;
inline constexpr DWORD PS_COSMETIC = 0x00000000;
inline constexpr DWORD PS_GEOMETRIC = 0x00010000;
inline constexpr DWORD PS_TYPE_MASK = 0x000F0000;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int BLACK_PEN = 7;

// The largest bitmap side a device context accepts.
inline constexpr int GDI_MAX_BITMAP_SIDE = 1 << 15;

// A device context that draws on `bits`: `height` rows of `width` pixels,
// top row first, each pixel a 0xFFRRGGBB word (the layout of a Qt RGB32
// image). The memory stays the caller's and must outlive the DC. A new DC has
// the stock black pen and white brush selected and a miter limit of 10.
// An empty bitmap (a side of 0) is allowed and clips everything away.
// Returns NULL for a side outside 0..GDI_MAX_BITMAP_SIDE, or no buffer for
// a bitmap that is not empty.
HDC CreateBitmapDC(std::uint32_t* bits, int width, int height) noexcept;
BOOL DeleteDC(HDC dc) noexcept;

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styleArray) noexcept;
HBRUSH CreateSolidBrush(COLORREF color) noexcept;
HGDIOBJ GetStockObject(int which) noexcept;

// Selects a pen or brush and returns the one it replaces, or NULL on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) noexcept;

// Deletes a pen or brush. One that is still selected into a DC is released
// when it is deselected or its DC is deleted; its handle is invalid at once.
BOOL DeleteObject(HGDIOBJ object) noexcept;

BOOL SetMiterLimit(HDC dc, FLOAT limit, FLOAT* oldLimit) noexcept;

// Fills the polygon with the DC's brush (alternate rule), then strokes its
// closed outline with the DC's pen.
BOOL Polygon(HDC dc, const POINT* points, int count) noexcept;
// Strokes the open path with the DC's pen.
BOOL Polyline(HDC dc, const POINT* points, int count) noexcept;

// Fills [left, right) x [top, bottom) with `brush`, whatever is selected.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) noexcept;

// The objects alive now, stock objects not counted: for leak checks.
struct GdiObjectCounts {
    int pens, brushes, dcs;
};
GdiObjectCounts GdiLiveObjects() noexcept;
