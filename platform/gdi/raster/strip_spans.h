// Raster stage, sinks of the stepping loop (step_rows.h): the spans of a
// strip of rows from a few pieces of a figure whose columns meet, until
// they are written as their union, row by row, each pixel once, left to
// right; and the spans of a piece whose columns meet no other's, written
// as they come.
//
// Each piece keeps its own span for every row of the strip; each row's
// spans are then put in order and joined. (Strips of many pieces are
// marked instead, strip_marks.h.)
#pragma once

#include "gdi/raster/span_writer.h"
#include "gdi/raster/strip_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace gdi {

// A range of columns [lo, hi): those a piece may reach in a strip.
struct Columns {
    std::int64_t lo;
    std::int64_t hi;
};

// The columns of a piece in a strip of rows: `outer` holds every pixel it
// has there, and it has every pixel of `inner` on every row of the strip
// (none where it misses a row). Either may reach beyond the bitmap.
struct Reach {
    Columns outer{0, 0};
    Columns inner{0, 0};
};

class StripSpans {
public:
    // The most pieces a strip takes, and the most rows.
    static constexpr std::size_t kPieces = 8;
    static constexpr std::size_t kRows = std::size_t(kStripRows);

private:
    struct Span {
        std::int32_t x0, x1;
    };

public:
    // Starts a strip of rows [first, end), end - first <= kRows, with no
    // pieces, of a bitmap whose columns the spans lie within.
    void start(std::int64_t first, std::int64_t end, std::int64_t /*width*/) {
        first_ = first, rows_ = std::size_t(end - first), used_ = 0;
    }

    // Starts the next piece's spans, none yet; at most kPieces a strip.
    void startPiece() { std::fill_n(slots_[used_++].begin(), rows_, Span{0, 0}); }

    // Adds the piece's spans row after row from one row on, for loops that
    // hold it in locals.
    class Cursor {
    public:
        explicit Cursor(Span* span) : span_(span) {}
        // Pixels [x0, x1) of the row, on the bitmap.
        void add(std::int64_t x0, std::int64_t x1) { *span_ = {std::int32_t(x0), std::int32_t(x1)}; }
        void next() { ++span_; }

    private:
        Span* span_;
    };
    Cursor at(std::int64_t y) { return Cursor(slots_[used_ - 1].data() + (y - first_)); }

    // Pixels [x0, x1) of row y, on the bitmap.
    void add(std::int64_t y, std::int64_t x0, std::int64_t x1) { at(y).add(x0, x1); }

    // Writes the union of the strip's spans: writer.span(y, x0, x1) for
    // each run, as SpanWriter has it.
    template <class Writer>
    void write(const Writer& writer) const;

private:
    std::array<std::array<Span, kRows>, kPieces> slots_;  // {0, 0} where a piece has no span
    std::size_t used_ = 0;
    std::size_t rows_ = 0;
    std::int64_t first_ = 0;
};

// Spans written as they come: for a piece whose columns meet no other's in
// the strip, so that each pixel is still written once; for a fill's
// bands; and for every piece of a figure painted as its pieces come
// (sweep.h).
class DirectSpans {
public:
    explicit DirectSpans(const SpanWriter& writer) : writer_(writer) {}

    // Writes each row's run with Write, one of the run writers.
    template <auto Write>
    class Cursor {
    public:
        Cursor(std::uint32_t* row, std::int64_t width, std::uint32_t pixel) : row_(row), width_(width), pixel_(pixel) {}
        void add(std::int64_t x0, std::int64_t x1) { Write(row_ + x0, x1 - x0, pixel_); }
        void next() { row_ += width_; }

    private:
        std::uint32_t* row_;
        std::int64_t width_;
        std::uint32_t pixel_;
    };
    Cursor<run::any> at(std::int64_t y) const { return cursor<run::any>(y); }

    // Runs from `shortest` to `longest` pixels, as along a band of
    // parallel sides: how to write them is settled once for all the rows,
    // each writer in a loop of its own.
    template <class Loop>
    void runs(std::int64_t y, std::int64_t shortest, std::int64_t longest, Loop loop) const {
        if (longest < 4) loop(cursor<run::few>(y));
        else if (shortest >= 16 && longest <= 32) loop(cursor<run::twoBlocks<16>>(y));
        else if (shortest >= 8 && longest <= 16) loop(cursor<run::twoBlocks<8>>(y));
        else loop(cursor<run::any>(y));
    }

private:
    template <auto Write>
    Cursor<Write> cursor(std::int64_t y) const {
        const BitmapView& b = writer_.bitmap();
        return {b.bits + y * b.width, b.width, writer_.pixel()};
    }

    const SpanWriter& writer_;
};

// Row by row: the spans put in order by insertion, and joined.
template <class Writer>
void StripSpans::write(const Writer& writer) const {
    for (std::size_t r = 0; r < rows_; ++r) {
        std::array<Span, kPieces> row;
        std::size_t n = 0;
        for (std::size_t i = 0; i < used_; ++i) {
            const Span s = slots_[i][r];
            if (s.x0 >= s.x1) continue;
            std::size_t j = n++;
            for (; j > 0 && row[j - 1].x0 > s.x0; --j) row[j] = row[j - 1];
            row[j] = s;
        }
        if (n == 0) continue;
        const std::int64_t y = first_ + std::int64_t(r);
        Span run = row[0];
        for (std::size_t i = 1; i < n; ++i) {
            if (row[i].x0 <= run.x1) {
                run.x1 = std::max(run.x1, row[i].x1);
                continue;
            }
            writer.span(y, run.x0, run.x1);
            run = row[i];
        }
        writer.span(y, run.x0, run.x1);
    }
}

}  // namespace gdi
