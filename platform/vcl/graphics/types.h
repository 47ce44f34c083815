// Points and colours as the windowing layer passes them around.
#pragma once

#include "gdi/gdi.h"

#include <cstdint>

struct TPoint {
    int X;
    int Y;
    bool operator==(const TPoint&) const = default;
};

// A colour: a COLORREF (0x00BBGGRR), or a system colour (0x80000000 | index)
// that ColorToRGB resolves from the desktop's palette.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = TColor(0x8000000F);
inline constexpr TColor clWindowText = TColor(0x80000008);
inline constexpr TColor clWindow = TColor(0x80000005);

// The COLORREF a colour stands for now.
COLORREF ColorToRGB(TColor color);
