// Paints the rows between two edges: the inner loop shared by stroke pieces
// and polygon fills.
#pragma once

#include "bitmap_view.h"
#include "edge.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gdi {

namespace band {

// Everything these loops read is local: a pixel store could otherwise alias
// the bitmap's width and force a reload on every row.

template <bool Clip>
[[gnu::always_inline]] inline void writeRow(std::uint32_t* row, std::int64_t first, std::int64_t last,
                                            std::int64_t width, std::uint32_t pixel) {
    if constexpr (Clip) {
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width);
    }
    writePixels(row + first, last - first, pixel);
}

// Edges that meet nowhere in the band, or cross in it.
template <bool Clip>
[[gnu::always_inline]] inline void anyEdges(const BitmapView& bitmap, std::int64_t y, std::int64_t end,
                                            ExactStepper& a, ExactStepper& b, std::uint32_t pixel) {
    const std::int64_t width = bitmap.width;
    std::uint32_t* row = bitmap.bits + y * width;
    for (std::int64_t rows = end - y; rows > 0; --rows, row += width, a.step(), b.step())
        writeRow<Clip>(row, std::min(a.value(), b.value()), std::max(a.value(), b.value()), width, pixel);
}

// Parallel edges, as along every straight part of a stroke: only the left one
// is stepped, and the right one follows from its remainder.
template <bool Clip>
[[gnu::always_inline]] inline void parallelEdges(const BitmapView& bitmap, std::int64_t y, std::int64_t end,
                                                 ExactStepper& a, ExactStepper& b, std::uint32_t pixel) {
    const bool swapped = a.offsetTo(b).whole < 0;
    ExactStepper& left = swapped ? b : a;
    const ExactStepper::Offset offset = left.offsetTo(swapped ? a : b);
    const std::int64_t width = bitmap.width;
    std::uint32_t* row = bitmap.bits + y * width;
    for (std::int64_t rows = end - y; rows > 0; --rows, row += width, left.step()) {
        const std::int64_t first = left.value();
        writeRow<Clip>(row, first, first + offset.whole + (left.slack() < offset.fraction), width, pixel);
    }
    (swapped ? a : b) = left.offsetBy(offset);
}

}  // namespace band

// Rows [y, end) of the area between edges a and b, which both cross all of
// them; the edges are left at row end. With Clip false the caller knows that
// every crossing lies within the bitmap's columns. Always inlined, so that it
// takes on its caller's vector stores.
template <bool Clip>
[[gnu::always_inline]] inline void paintBand(const BitmapView& bitmap, std::int64_t y, std::int64_t end, Edge& a,
                                             Edge& b, std::uint32_t pixel) {
    ExactStepper left = a.stepper(), right = b.stepper();
    if (left.sameStep(right)) band::parallelEdges<Clip>(bitmap, y, end, left, right, pixel);
    else band::anyEdges<Clip>(bitmap, y, end, left, right, pixel);
    a.advance(left, end), b.advance(right, end);
}

}  // namespace gdi
