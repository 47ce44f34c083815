#include "gdi/raster/cosmetic_line.h"

#include "gdi/exact/exact_stepper.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

namespace {

// Steps i in [0, steps) of the major axis that land inside [0, limit), for a
// line starting at `start` and moving by `sign` per step.
struct StepRange {
    std::int64_t first;
    std::int64_t end;
};
StepRange stepsInside(std::int64_t start, int sign, std::int64_t steps, std::int64_t limit) {
    StepRange r = sign > 0 ? StepRange{-start, limit - start} : StepRange{start - limit + 1, start + 1};
    return {std::max<std::int64_t>(r.first, 0), std::min(r.end, steps)};
}

}  // namespace

void drawCosmeticLine(const SpanWriter& writer, POINT from, POINT to) {
    const BitmapView& bitmap = writer.bitmap();
    const std::int64_t dx = std::int64_t(to.x) - from.x, dy = std::int64_t(to.y) - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const std::int64_t majorStart = xMajor ? from.x : from.y, minorStart = xMajor ? from.y : from.x;
    const std::int64_t steps = std::llabs(major);
    if (steps == 0) return;
    const int sign = major > 0 ? 1 : -1;
    const StepRange range = stepsInside(majorStart, sign, steps, xMajor ? bitmap.width : bitmap.height);
    if (range.first >= range.end) return;
    const std::int64_t minorLimit = xMajor ? bitmap.height : bitmap.width;
    // Minor offset at step i: floor((2*i*minor + steps) / (2*steps)), the
    // nearest pixel with halves rounded up.
    ExactStepper offset(Int128(1) - steps + Int128(2) * range.first * minor, 2 * minor, 2 * steps);
    for (std::int64_t i = range.first; i < range.end; ++i, offset.step()) {
        const std::int64_t m = majorStart + sign * i, n = minorStart + offset.value();
        if (n < 0 || n >= minorLimit) continue;
        const std::int64_t x = xMajor ? m : n, y = xMajor ? n : m;
        writer.pixelAt(x, y);
    }
}

}  // namespace gdi
