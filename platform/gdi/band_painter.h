// Paints the rows between two edges: the inner loop shared by stroke pieces
// and polygon fills.
//
// The unclipped loops below are the hottest code there is, and are written
// for the registers: each keeps its stepping in plain local integers, and
// walks the index of each row's first pixel rather than a row and a column
// apart. A pixel store cannot then alias anything the loop reads.
#pragma once

#include "bitmap_view.h"
#include "edge.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

namespace band {

// Edges that meet nowhere in the band, or cross in it, with every crossing
// within the bitmap's columns.
[[gnu::always_inline]] inline void anyEdges(const BitmapView& bitmap, std::int64_t y, std::int64_t end,
                                            ExactStepper& l, ExactStepper& r, std::uint32_t pixel) {
    const std::int64_t width = bitmap.width;
    std::uint32_t* const bits = bitmap.bits;
    std::int64_t at = y * width + l.value();
    std::int64_t count = r.value() - l.value(), slackL = l.slack(), slackR = r.slack();
    const std::int64_t down = width + l.quotient(), widen = r.quotient() - l.quotient();
    const std::int64_t remL = l.remainder(), dL = l.divisor(), remR = r.remainder(), dR = r.divisor();
    for (std::int64_t rows = end - y; rows > 0; --rows) {
        if (count >= 0) writePixels(bits + at, count, pixel);
        else writePixels(bits + at + count, -count, pixel);
        at += down, count += widen;
        slackL -= remL;
        if (slackL < 0) slackL += dL, ++at, --count;
        slackR -= remR;
        if (slackR < 0) slackR += dR, ++count;
    }
    const std::int64_t x = at - end * width;
    l = l.at(x, slackL), r = r.at(x + count, slackR);
}

// Parallel edges, as along every straight part of a stroke, with every
// crossing within the bitmap's columns: only the left one is stepped, and
// the right one follows from its remainder. The runs then differ by at most
// one pixel, so how to write them is mostly settled once for the band.
template <class Write>
[[gnu::always_inline]] inline void parallelRows(const BitmapView& bitmap, std::int64_t y, std::int64_t end,
                                                ExactStepper& left, ExactStepper::Offset offset,
                                                std::uint32_t pixel, Write write) {
    const std::int64_t width = bitmap.width;
    std::uint32_t* const bits = bitmap.bits;
    std::int64_t at = y * width + left.value(), slack = left.slack();
    const std::int64_t down = width + left.quotient(), rem = left.remainder(), d = left.divisor();
    for (std::int64_t rows = end - y; rows > 0; --rows) {
        write(bits + at, offset.whole + (slack < offset.fraction), pixel);
        at += down, slack -= rem;
        if (slack < 0) slack += d, ++at;
    }
    left = left.at(at - end * width, slack);
}

[[gnu::always_inline]] inline void parallelEdges(const BitmapView& bitmap, std::int64_t y, std::int64_t end,
                                                 ExactStepper& l, ExactStepper& r, std::uint32_t pixel) {
    const ExactStepper::Offset toR = l.offsetTo(r);
    const bool swapped = toR.whole < 0;
    ExactStepper left = swapped ? r : l;
    const ExactStepper::Offset offset = swapped ? r.offsetTo(l) : toR;
    const std::int64_t shortest = offset.whole, longest = offset.whole + (offset.fraction > 0);
    // Each writer its own type, so that each loop is its own copy with its
    // writer inlined.
    auto rows = [&](auto write) { parallelRows(bitmap, y, end, left, offset, pixel, write); };
    if (longest < 4) rows([](auto... run) { writeFewPixels(run...); });
    else if (shortest >= 16 && longest <= 32) rows([](auto... run) { writeTwoBlocks<16>(run...); });
    else if (shortest >= 8 && longest <= 16) rows([](auto... run) { writeTwoBlocks<8>(run...); });
    else rows([](auto... run) { writePixels(run...); });
    const ExactStepper right = left.offsetBy(offset);
    l = swapped ? right : left, r = swapped ? left : right;
}

// Any edges, clipped to the bitmap's columns.
[[gnu::always_inline]] inline void clippedEdges(const BitmapView& bitmap, std::int64_t y, std::int64_t end,
                                                ExactStepper& l, ExactStepper& r, std::uint32_t pixel) {
    for (; y < end; ++y, l.step(), r.step())
        writeClippedSpan(bitmap, y, std::min(l.value(), r.value()), std::max(l.value(), r.value()), pixel);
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
    if constexpr (Clip) band::clippedEdges(bitmap, y, end, left, right, pixel);
    else if (left.sameStep(right)) band::parallelEdges(bitmap, y, end, left, right, pixel);
    else band::anyEdges(bitmap, y, end, left, right, pixel);
    a.advance(left), b.advance(right);
}

}  // namespace gdi
