// Paints the rows between two edges: a polygon fill's convex bands, and a
// stroke piece's rows where it meets no other piece.
//
// The unclipped loops below are the hottest code there is, and are written
// for the registers: each keeps its stepping in plain local integers, and
// walks the index of each row's first pixel rather than a row and a column
// apart.
#pragma once

#include "gdi/raster/edge.h"
#include "gdi/raster/span_writer.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

namespace band {

// Edges that meet nowhere in the band, or cross in it, with every crossing
// within the bitmap's columns.
[[gnu::always_inline]] inline void anyEdges(const SpanWriter& writer, std::int64_t y, std::int64_t end,
                                            ExactStepper& l, ExactStepper& r) {
    const std::int64_t width = writer.bitmap().width;
    std::int64_t at = y * width + l.value();
    std::int64_t count = r.value() - l.value(), slackL = l.slack(), slackR = r.slack();
    const std::int64_t down = width + l.quotient(), widen = r.quotient() - l.quotient();
    const std::int64_t remL = l.remainder(), dL = l.divisor(), remR = r.remainder(), dR = r.divisor();
    for (std::int64_t rows = end - y; rows > 0; --rows) {
        if (count >= 0) writer.runAt(at, count, run::any);
        else writer.runAt(at + count, -count, run::any);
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
// crossing within the bitmap's columns and the left one never right of the
// right one: only the left one is stepped, and the right one follows from
// its remainder. The runs then differ by at most one pixel, so how to write
// them is mostly settled once for the band.
template <class Write>
[[gnu::always_inline]] inline void parallelRows(const SpanWriter& writer, std::int64_t y, std::int64_t end,
                                                ExactStepper& left, ExactStepper::Offset offset, Write write) {
    const std::int64_t width = writer.bitmap().width;
    std::int64_t at = y * width + left.value(), slack = left.slack();
    const std::int64_t down = width + left.quotient(), rem = left.remainder(), d = left.divisor();
    for (std::int64_t rows = end - y; rows > 0; --rows) {
        writer.runAt(at, offset.whole + (slack < offset.fraction), write);
        at += down, slack -= rem;
        if (slack < 0) slack += d, ++at;
    }
    left = left.at(at - end * width, slack);
}

[[gnu::always_inline]] inline void parallelEdges(const SpanWriter& writer, std::int64_t y, std::int64_t end,
                                                 ExactStepper& l, ExactStepper& r) {
    const ExactStepper::Offset offset = l.offsetTo(r);
    const std::int64_t shortest = offset.whole, longest = offset.whole + (offset.fraction > 0);
    // Each writer its own type, so that each loop is its own copy with its
    // writer inlined.
    auto rows = [&](auto write) { parallelRows(writer, y, end, l, offset, write); };
    if (longest < 4) rows([](auto... run) { run::few(run...); });
    else if (shortest >= 16 && longest <= 32) rows([](auto... run) { run::twoBlocks<16>(run...); });
    else if (shortest >= 8 && longest <= 16) rows([](auto... run) { run::twoBlocks<8>(run...); });
    else rows([](auto... run) { run::any(run...); });
    r = l.offsetBy(offset);
}

// Any edges, clipped to the bitmap's columns.
[[gnu::always_inline]] inline void clippedEdges(const SpanWriter& writer, std::int64_t y, std::int64_t end,
                                                ExactStepper& l, ExactStepper& r) {
    for (; y < end; ++y, l.step(), r.step())
        writer.clippedSpan(y, std::min(l.value(), r.value()), std::max(l.value(), r.value()));
}

}  // namespace band

// Rows [y, end) of the area between edges a and b, which both cross all of
// them; the edges are left at row end. With Clip false the caller knows that
// every crossing lies within the bitmap's columns.
template <bool Clip>
void paintBand(const SpanWriter& writer, std::int64_t y, std::int64_t end, Edge& a, Edge& b) {
    ExactStepper left = a.stepper(), right = b.stepper();
    if constexpr (Clip) band::clippedEdges(writer, y, end, left, right);
    else band::anyEdges(writer, y, end, left, right);
    a.advance(left), b.advance(right);
}

}  // namespace gdi
