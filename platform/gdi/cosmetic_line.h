// One-pixel lines for cosmetic pens.
//
// A line steps one pixel along its major axis and picks the nearest pixel on
// the other, and it leaves out its last point, so that the lines of a path
// meet without painting their shared points twice.
#pragma once

#include "bitmap_view.h"
#include "gdi/gdi.h"

#include <cstdint>

namespace gdi {

void drawCosmeticLine(const BitmapView& bitmap, POINT from, POINT to, std::uint32_t pixel);

}  // namespace gdi
