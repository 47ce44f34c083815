#include "gdi/raster/disc_rows.h"

#include "gdi/exact/exact_division.h"
#include "gdi/raster/strip_marks.h"

#include <algorithm>

namespace gdi {

DiscRows::DiscRows(const Piece& piece, std::int64_t width, std::int64_t height)
    : dx_(piece.dx), dy_(piece.dy), cx_(std::int32_t(piece.cx)), cy_(std::int32_t(piece.cy)),
      diameter_(std::int32_t(piece.diameter)),
      lo_(std::int32_t(std::max<std::int64_t>(piece.cx - piece.diameter / 2, 0))),
      hi_(std::int32_t(std::min<std::int64_t>(piece.cx + (piece.diameter + 1) / 2, width))) {
    // Centres y with -d/2 <= y - cy < d/2.
    const std::int64_t first = std::max<std::int64_t>(piece.cy - piece.diameter / 2, 0);
    y_ = std::int32_t(first);
    end_ = std::int32_t(std::max(first, std::min<std::int64_t>(piece.cy + (piece.diameter + 1) / 2, height)));
}

Columns DiscRows::columns(std::int64_t first, std::int64_t end) const {
    if (std::max<std::int64_t>(first, y_) >= std::min<std::int64_t>(end, end_)) return {0, 0};
    return {lo_, hi_};
}

// The chords of a disc, row after row from its top. A chord holds the
// offsets x with -s <= x < s, s = sqrt((d/2)^2 - dy^2); in doubled units
// k = 4s^2 = d^2 - (2dy)^2 is a whole number, so with q = floor(sqrt(k)) the
// ends come out exact.
std::uint64_t DiscRows::kAt(std::int64_t y) const {
    const std::int64_t dy = y - cy_;
    return std::uint64_t(diameter_) * std::uint64_t(diameter_) - std::uint64_t(2 * dy) * std::uint64_t(2 * dy);
}

DiscRows::Run DiscRows::chordOf(std::uint64_t k, std::uint64_t q) {
    // The topmost point has the disc right below it, so it is covered, as
    // any top edge is; the bottom row is never asked for.
    if (k == 0) return {0, 1};
    const auto half = std::int64_t(q >> 1);
    return {-half, q * q == k ? std::int64_t((q + 1) >> 1) : half + 1};
}

// From one row to the next q mostly moves by one step or none, so it is
// stepped from the row before's, and only computed afresh when it jumps.
DiscRows::Run DiscRows::chordAt(std::int64_t y, std::uint64_t& q) const {
    const std::uint64_t k = kAt(y);
    if ((q + 1) * (q + 1) <= k) {
        ++q;
        if ((q + 1) * (q + 1) <= k) q = std::uint64_t(isqrt(k));
    } else if (q * q > k) {
        --q;
        if (q * q > k) q = std::uint64_t(isqrt(k));
    }
    return chordOf(k, q);
}

// A half disc keeps the offsets x with x*dx + (y-cy)*dy >= 0; |y-cy| <= d/2
// keeps this in range. False for a row it leaves out whole.
bool DiscRows::cut(Run& run, std::int64_t y) const {
    if (dx_ == 0 && dy_ == 0) return true;
    const std::int64_t rest = -(y - cy_) * dy_;
    if (dx_ > 0) run.first = std::max(run.first, ceilDiv(rest, dx_));
    else if (dx_ < 0) run.end = std::min(run.end, floorDiv(-rest, -dx_) + 1);
    else return rest <= 0;
    return true;
}

// A row's run only widens as k grows, and k, like the half disc's bound,
// is least at one end of any rows: the run of rows [a, b) is narrowest at
// row a or at b - 1.
Reach DiscRows::reach(std::int64_t first, std::int64_t end) const {
    const std::int64_t a = std::max<std::int64_t>(first, y_), b = std::min<std::int64_t>(end, end_);
    if (a >= b) return {};
    Reach r{columns(first, end), {0, 0}};
    if (a != first || b != end) return r;
    auto runAt = [&](std::int64_t y, Run& run) {
        const std::uint64_t k = kAt(y);
        run = chordOf(k, std::uint64_t(isqrt(k)));
        return cut(run, y);
    };
    Run top{}, bottom{};
    if (runAt(a, top) && runAt(b - 1, bottom))
        r.inner = {cx_ + std::max(top.first, bottom.first), cx_ + std::min(top.end, bottom.end)};
    return r;
}

template <class Sink>
void DiscRows::emit(std::int64_t to, Sink& out) {
    to = std::min<std::int64_t>(to, end_);
    if (y_ >= to) return;
    auto row = out.at(y_);
    std::uint64_t q = q_;
    for (std::int64_t y = y_; y < to; ++y, row.next()) {
        Run run = chordAt(y, q);
        if (!cut(run, y)) continue;
        const std::int64_t x0 = std::max<std::int64_t>(cx_ + run.first, lo_), x1 = std::min<std::int64_t>(cx_ + run.end, hi_);
        if (x0 < x1) row.add(x0, x1);
    }
    y_ = std::int32_t(to), q_ = std::uint32_t(q);
}

template void DiscRows::emit(std::int64_t, StripSpans&);
template void DiscRows::emit(std::int64_t, StripMarks&);
template void DiscRows::emit(std::int64_t, DirectSpans&);

}  // namespace gdi
