// Drawing calls: what the handles stand for: pens, brushes and device contexts.
#pragma once

#include "gdi/raster/bitmap_view.h"
#include "gdi/stroke/stroker.h"

#include <cstdint>

namespace gdi {

struct Pen {
    bool geometric;
    GeometricPen shape;  // for geometric pens
    std::uint32_t pixel;
};

struct Brush {
    bool hollow;
    std::uint32_t pixel;
};

// A device context holds the handles of its selections. A selected object
// that was deleted keeps its slot, and so the generation of its handle,
// until the DC lets go of it, though lookups of that handle fail.
struct DeviceContext {
    BitmapView bitmap;
    void* pen;
    void* brush;
    double miterLimit = 10.0;
};

}  // namespace gdi
