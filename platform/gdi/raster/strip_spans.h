// Raster stage, sinks of the stepping loop (step_rows.h): the spans of a
// strip of rows from a few pieces whose columns meet, kept as each row's
// union and written left to right, each pixel once (strips of many pieces
// are marked instead, strip_marks.h); and spans written as they come.
#pragma once

#include "gdi/raster/span_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace gdi {

// How many rows the scan converters take together, strip after strip: the
// marks of a strip of a 4096-pixel bitmap stay within a core's own cache.
inline constexpr std::int64_t kStripRows = 32;
// The sweep's strips, but in a batch kept to whole blocks of kStripRows.
inline constexpr std::int64_t kTallStripRows = 2 * kStripRows;

// A range of columns [lo, hi): those a piece may reach in a strip.
struct Columns {
    std::int64_t lo;
    std::int64_t hi;
};

// The columns of a piece in a strip of rows: `outer` holds every pixel it
// has there, and it has every pixel of `inner` on every row of the strip
// (none where it misses a row). Either may reach beyond the bitmap. A piece
// that misses a row may leave its own outer ones unfound, and hold all.
struct Reach {
    Columns outer{0, 0};
    Columns inner{0, 0};
    bool found = true;
};

class StripSpans {
public:
    // The most pieces a strip takes, and the most rows.
    static constexpr std::size_t kPieces = 8;
    static constexpr std::size_t kRows = std::size_t(kTallStripRows);

private:
    struct Span {
        std::int32_t x0, x1;
    };
    // A row's union so far: runs in order, each apart from the next;
    // mostly the one run of the row, which a span meets or touches.
    struct Row {
        std::array<Span, kPieces> runs;
        std::uint32_t count;

        void add(std::int32_t x0, std::int32_t x1) {
            if (count == 1 && x0 <= runs[0].x1 && runs[0].x0 <= x1)
                runs[0] = {std::min(x0, runs[0].x0), std::max(x1, runs[0].x1)};
            else if (count == 0)
                runs[0] = {x0, x1}, count = 1;
            else
                join(x0, x1);
        }
        // The span takes the place of the runs it meets or touches, joined
        // with them.
        void join(std::int32_t x0, std::int32_t x1) {
            Span* const end = runs.data() + count;
            Span* const from = std::find_if(runs.data(), end, [&](Span r) { return r.x1 >= x0; });
            Span* to = from;
            for (; to != end && to->x0 <= x1; ++to) x0 = std::min(x0, to->x0), x1 = std::max(x1, to->x1);
            if (to == from) std::copy_backward(from, end, end + 1);
            else std::copy(to, end, from + 1);
            *from = {x0, x1};
            count = count + 1 - std::uint32_t(to - from);
        }
    };

public:
    // Starts a strip of rows [first, end), end - first <= kRows, empty.
    void start(std::int64_t first, std::int64_t end) {
        first_ = first, rows_ = std::size_t(end - first);
        for (std::size_t r = 0; r < rows_; ++r) runs_[r].count = 0;
    }

    // Adds spans row after row (step_rows.h), at most kPieces to a row.
    class Cursor {
    public:
        explicit Cursor(Row* row) : row_(row) {}
        void add(std::int64_t x0, std::int64_t x1) {
            if (x0 < x1) row_->add(std::int32_t(x0), std::int32_t(x1));
        }
        void next() { ++row_; }

    private:
        Row* row_;
    };
    Cursor at(std::int64_t y) { return Cursor(runs_.data() + (y - first_)); }

    // Writes the union of the strip's spans: writer.span(y, x0, x1) for
    // each run, as SpanWriter has it.
    template <class Writer>
    void write(const Writer& writer) const {
        for (std::size_t r = 0; r < rows_; ++r)
            for (std::uint32_t i = 0; i < runs_[r].count; ++i)
                writer.span(first_ + std::int64_t(r), runs_[r].runs[i].x0, runs_[r].runs[i].x1);
    }

private:
    std::array<Row, kRows> runs_;
    std::size_t rows_ = 0;
    std::int64_t first_ = 0;
};

// Spans written as they come: for a piece whose columns meet no other's in
// the strip (each pixel still written once), a fill's bands, and every
// piece of a figure painted as its pieces come (sweep.h).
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

}  // namespace gdi
