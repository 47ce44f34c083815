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

// A device context refers to its selections by table slot, not by handle:
// a selected object that was deleted has no valid handle any more, but it
// stays in its slot until the DC lets go of it.
struct DeviceContext {
    BitmapView bitmap;
    std::uint32_t penSlot;
    std::uint32_t brushSlot;
    double miterLimit = 10.0;
};

}  // namespace gdi
