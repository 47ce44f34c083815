// Raster stage: one-pixel lines for cosmetic pens.
//
// A line steps one pixel along its major axis and picks the nearest pixel on
// the other, and it leaves out its last point, so that the lines of a path
// meet without painting their shared points twice.
#pragma once

#include "gdi/raster/span_writer.h"
#include "gdi/gdi.h"

namespace gdi {

void drawCosmeticLine(const SpanWriter& writer, POINT from, POINT to);

}  // namespace gdi
