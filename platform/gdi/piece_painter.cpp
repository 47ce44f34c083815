#include "piece_painter.h"

#include "exact_division.h"
#include "region_painter.h"

#include <algorithm>

namespace gdi {

namespace {

struct Run {
    std::int64_t first;
    std::int64_t end;
};

// The chords of a disc, row after row from its top. A chord holds the
// offsets x with -s <= x < s, s = sqrt((d/2)^2 - dy^2); in doubled units
// k = 4s^2 = d^2 - (2dy)^2 is a whole number, so with q = floor(sqrt(k)) the
// ends come out exact. From one row to the next q mostly moves by one step
// or none, so it is stepped, and only computed afresh when it jumps.
class Chords {
public:
    explicit Chords(std::int64_t diameter) : d2_(std::uint64_t(diameter) * std::uint64_t(diameter)) {}

    Run at(std::int64_t dy) {
        const std::uint64_t k = d2_ - std::uint64_t(2 * dy) * std::uint64_t(2 * dy);
        // The topmost point has the disc right below it, so it is covered, as
        // any top edge is; the bottom row is never asked for.
        if (k == 0) return {0, 1};
        if ((q_ + 1) * (q_ + 1) <= k) {
            ++q_;
            if ((q_ + 1) * (q_ + 1) <= k) q_ = std::uint64_t(isqrt(k));
        } else if (q_ * q_ > k) {
            --q_;
            if (q_ * q_ > k) q_ = std::uint64_t(isqrt(k));
        }
        const auto half = std::int64_t(q_ >> 1);
        return {-half, q_ * q_ == k ? std::int64_t((q_ + 1) >> 1) : half + 1};
    }

private:
    std::uint64_t d2_;
    std::uint64_t q_ = 0;
};

}  // namespace

void PiecePainter::paintDisc(const Piece& piece) const {
    // Centres y with -d/2 <= y - cy < d/2.
    const std::int64_t first = std::max<std::int64_t>(piece.cy - piece.diameter / 2, 0);
    const std::int64_t end = std::min<std::int64_t>(piece.cy + (piece.diameter + 1) / 2, bitmap_.height);
    if (first >= end) return;
    Chords chords(piece.diameter);
    std::uint32_t* row = bitmap_.bits + first * bitmap_.width;
    if (piece.kind == Piece::Kind::Disc) {
        const bool inside = piece.cx - piece.diameter / 2 >= 0 && piece.cx + (piece.diameter + 1) / 2 <= bitmap_.width;
        for (std::int64_t y = first; y < end; ++y, row += bitmap_.width) {
            const Run run = chords.at(y - piece.cy);
            if (inside) writePixels(row + piece.cx + run.first, run.end - run.first, pixel_);
            else writeClippedSpan(bitmap_, y, piece.cx + run.first, piece.cx + run.end, pixel_);
        }
        return;
    }
    for (std::int64_t y = first; y < end; ++y) {
        Run run = chords.at(y - piece.cy);
        // Offsets x with x*dx + (y-cy)*dy >= 0; |y-cy| <= d/2 keeps this in range.
        const std::int64_t rest = -(y - piece.cy) * piece.dy;
        if (piece.dx > 0) run.first = std::max(run.first, ceilDiv64(rest, piece.dx));
        else if (piece.dx < 0) run.end = std::min(run.end, floorDiv64(-rest, -piece.dx) + 1);
        else if (rest > 0) continue;
        writeClippedSpan(bitmap_, y, piece.cx + run.first, piece.cx + run.end, pixel_);
    }
}

void PiecePainter::paint(const Piece& piece) const {
    if (bitmap_.width == 0 || bitmap_.height == 0) return;
    paintDisc(piece);
}

void PiecePainter::paint(const Region& region) const { paintRegion(bitmap_, region, pixel_); }

}  // namespace gdi
