#include "gdi/raster/cosmetic_line.h"

#include "gdi/exact/exact_stepper.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

void drawCosmeticLine(const SpanWriter& writer, POINT from, POINT to) {
    const BitmapView& bitmap = writer.bitmap();
    const std::int64_t dx = std::int64_t(to.x) - from.x, dy = std::int64_t(to.y) - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const std::int64_t majorStart = xMajor ? from.x : from.y, minorStart = xMajor ? from.y : from.x;
    const std::int64_t steps = std::llabs(major), sign = major > 0 ? 1 : -1;
    // The steps i in [0, steps) that land on the bitmap: 0 <= majorStart + sign * i < limit.
    const std::int64_t limit = xMajor ? bitmap.width : bitmap.height, minorLimit = xMajor ? bitmap.height : bitmap.width;
    const std::int64_t first = std::max<std::int64_t>(sign > 0 ? -majorStart : majorStart - limit + 1, 0);
    const std::int64_t end = std::min(sign > 0 ? limit - majorStart : majorStart + 1, steps);
    if (first >= end) return;
    // Minor offset at step i: floor((2*i*minor + steps) / (2*steps)), the
    // nearest pixel with halves rounded up.
    ExactStepper offset(Int128(1) - steps + Int128(2) * first * minor, 2 * minor, 2 * steps);
    for (std::int64_t i = first; i < end; ++i, offset.step()) {
        const std::int64_t m = majorStart + sign * i, n = minorStart + offset.value();
        if (n < 0 || n >= minorLimit) continue;
        writer.pixelAt(xMajor ? m : n, xMajor ? n : m);
    }
}

}  // namespace gdi
