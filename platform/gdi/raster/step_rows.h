// Raster stage: the one loop that walks rows between two stepped
// crossings, for every piece of a stroke and every convex band of a fill.
//
// A sink gives a cursor at a row: cursor.add(x0, x1) takes pixels [x0, x1)
// of it, 0 <= x0 <= x1 <= the bitmap's width, nothing to do where x0 == x1,
// clipped already (a piece where it enters the sweep, a fill where its spans
// are made); cursor.next() goes down a row. The sinks: DirectSpans,
// StripSpans (strip_spans.h), StripMarks (strip_marks.h) and SkipRows (no
// spans: the crossings jump).
//
// The loops keep their stepping in locals: stores through a cursor could
// otherwise alias it and send it through memory at every row.
#pragma once

#include "gdi/exact/exact_stepper.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace gdi {

// The sink that takes no spans: its rows are moved past.
struct SkipRows {};

// Leaves every span as the crossings make it.
struct WholeSpans {
    void operator()(std::int64_t, std::int64_t&, std::int64_t&) const {}
};

// Rows [y, end) of the span between crossings a and b, which are left at
// row end. `narrow` may narrow each row's span, (y, x0, x1) in place; with
// WholeSpans, a and b may pass each other, and the span lies between them.
template <class Sink, class Narrow = WholeSpans>
void stepRows(std::int64_t y, std::int64_t end, ExactStepper& a, ExactStepper& b, Sink& sink, Narrow narrow = {}) {
    if (y >= end) return;
    if constexpr (std::is_same_v<Sink, SkipRows>) {
        if (a.sameStep(b)) {  // one jump moves both
            const ExactStepper::Offset offset = a.offsetTo(b);
            a.skip(end - y);
            b = a.offsetBy(offset);
        } else {
            a.skip(end - y), b.skip(end - y);
        }
    } else if (std::is_same_v<Narrow, WholeSpans> && a.sameStep(b)) {
        // Parallel crossings never pass each other, and keep their offset:
        // only the left one is stepped, and the runs differ by at most one
        // pixel; a sink may pick how to write them (DirectSpans::runs).
        const bool swapped = a.offsetTo(b).whole < 0;
        ExactStepper left = swapped ? b : a;
        const ExactStepper::Offset offset = left.offsetTo(swapped ? a : b);
        const std::int64_t shortest = offset.whole, longest = offset.whole + (offset.fraction > 0);
        auto loop = [&](auto row) {
            ExactStepper l = left;
            for (std::int64_t r = y; r < end; ++r, l.step(), row.next())
                row.add(l.value(), l.value() + offset.whole + (l.slack() < offset.fraction));
            left = l;
        };
        if constexpr (requires { sink.runs(y, shortest, longest, loop); }) sink.runs(y, shortest, longest, loop);
        else loop(sink.at(y));
        (swapped ? b : a) = left, (swapped ? a : b) = left.offsetBy(offset);
    } else {
        ExactStepper l = a, r = b;
        auto row = sink.at(y);
        for (; y < end; ++y, l.step(), r.step(), row.next()) {
            std::int64_t x0 = std::min(l.value(), r.value()), x1 = std::max(l.value(), r.value());
            narrow(y, x0, x1);
            // Only a narrowing can turn a span around.
            if (std::is_same_v<Narrow, WholeSpans> || x0 < x1) row.add(x0, x1);
        }
        a = l, b = r;
    }
}

}  // namespace gdi
