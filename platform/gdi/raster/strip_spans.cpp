#include "gdi/raster/strip_spans.h"

#include "gdi/raster/band_painter.h"

namespace gdi {

// Within the bitmap's columns at the first row and the last, the crossings
// are within them on every row between, and the band loops need no clipping.
void DirectSpans::band(std::int64_t y, std::int64_t end, ExactStepper& left, ExactStepper& right) const {
    ExactStepper lastLeft = left, lastRight = right;
    lastLeft.skip(end - y - 1), lastRight.skip(end - y - 1);
    const std::int64_t width = writer_.bitmap().width;
    const bool within = left.value() >= 0 && lastLeft.value() >= 0 && right.value() <= width && lastRight.value() <= width;
    if (!within) band::clippedEdges(writer_, y, end, left, right);
    else if (left.sameStep(right)) band::parallelEdges(writer_, y, end, left, right);
    else band::anyEdges(writer_, y, end, left, right);
}

}  // namespace gdi
