// Raster stage, a sink of the stepping loop (step_rows.h): the union of
// every piece's spans over a strip of rows, as marks: a bit
// for each pixel, 64 to a word, and for each row a summary with a bit for
// every word where a span starts.
//
// Every piece of a figure that reaches the strip marks its spans there;
// each row is then read off left to right as runs of marked pixels, from
// every word its summary names on through the words a run goes on into,
// and those runs are written, each pixel once. Marking costs a span the
// words it reaches, and reading costs a row the words that are marked,
// however many pieces overlap there and however wide the bitmap is.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

class StripMarks {
public:
    // Room for `rows` rows of a bitmap `width` wide. The only call that
    // allocates; it keeps what it has.
    void reserve(std::int64_t rows, std::int64_t width);

    // Starts a strip from row `first` of a bitmap `width` wide, within
    // what was reserved. Every mark is clear.
    void start(std::int64_t first, std::int64_t width) {
        first_ = first;
        summaryWords_ = (std::size_t(width + 63) / 64 + 63) / 64;
    }

    // Marks spans row after row from one row on, for loops that hold it
    // in locals.
    class Cursor {
    public:
        Cursor(std::uint64_t* marks, std::size_t stride, std::uint64_t* summary, std::size_t summaryStride)
            : marks_(marks), summary_(summary), stride_(stride), summaryStride_(summaryStride) {}

        // Marks pixels [x0, x1) of the row, on the bitmap. A span of up to
        // 64 pixels reaches two words at most, and is marked in both
        // without a branch on whether it does; a bitmap's row has a word
        // to spare at its end for that.
        void add(std::int64_t x0, std::int64_t x1) {
            if (x0 >= x1) return;
            const auto first = std::size_t(x0), count = std::size_t(x1 - x0);
            std::uint64_t* const words = marks_ + (first >> 6);
            summary_[first >> 12] |= std::uint64_t{1} << ((first >> 6) & 63);
            const std::size_t at = first & 63, end = at + count;
            if (count <= 64) [[likely]] {
                const std::uint64_t all = ~std::uint64_t{0};
                words[0] |= (all << at) & (end >= 64 ? all : ~(all << end));
                words[1] |= end > 64 ? all >> (128 - end) : 0;
                return;
            }
            markLong(words, at, end);
        }
        void next() { marks_ += stride_, summary_ += summaryStride_; }

    private:
        std::uint64_t* marks_;
        std::uint64_t* summary_;
        std::size_t stride_, summaryStride_;
    };
    Cursor at(std::int64_t y) {
        const std::size_t r = std::size_t(y - first_);
        return {marks_.data() + r * stride_, stride_, summary_.data() + r * summaryStride_, summaryStride_};
    }

    // Marks pixels [x0, x1) of row y, on the bitmap.
    void add(std::int64_t y, std::int64_t x0, std::int64_t x1) { at(y).add(x0, x1); }

    // Writes the runs of row y, left to right, and clears its marks:
    // writer.span(y, x0, x1) for each, as SpanWriter has it.
    template <class Writer>
    void write(std::int64_t y, const Writer& writer);

private:
    static void markLong(std::uint64_t* words, std::size_t at, std::size_t end);

    std::vector<std::uint64_t> marks_;    // rows of stride_ words, the last always clear
    std::vector<std::uint64_t> summary_;  // rows of summaryStride_ words: bit w where a span starts in word w
    std::size_t stride_ = 0, summaryStride_ = 0;
    std::size_t summaryWords_ = 0;  // in use, for this bitmap
    std::int64_t first_ = 0;
};

// From each word the summary names, runs are read bit by bit; a run that
// reaches the end of a word goes on into the next, whether the summary
// names it or not, and the words passed are read no more.
template <class Writer>
void StripMarks::write(std::int64_t y, const Writer& writer) {
    const std::size_t r = std::size_t(y - first_);
    std::uint64_t* const marks = marks_.data() + r * stride_;
    std::uint64_t* const summary = summary_.data() + r * summaryStride_;
    std::size_t next = 0;  // the first word not yet read
    for (std::size_t s = 0; s < summaryWords_; ++s) {
        std::uint64_t named = summary[s];
        summary[s] = 0;
        for (; named != 0; named &= named - 1) {
            std::size_t w = s * 64 + std::size_t(std::countr_zero(named));
            if (w < next) continue;
            std::uint64_t bits = marks[w];
            marks[w] = 0;
            int at = 0;  // the bits below `at` are read
            while (true) {
                const std::uint64_t ahead = at < 64 ? bits >> at : 0;
                if (ahead == 0) break;
                at += std::countr_zero(ahead);
                const std::int64_t start = std::int64_t(w) * 64 + at;
                // The run's end: the first clear bit from here on.
                std::uint64_t clear = ~bits >> at;
                while (clear == 0) {
                    bits = marks[++w];
                    marks[w] = 0;
                    at = 0, clear = ~bits;
                }
                at += std::countr_zero(clear);
                writer.span(y, start, std::int64_t(w) * 64 + at);
            }
            next = w + 1;
        }
    }
}

}  // namespace gdi
