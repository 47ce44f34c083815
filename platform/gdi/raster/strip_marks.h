// Raster stage, a sink of the stepping loop (step_rows.h): the union of
// every piece's spans over a strip of rows, as marks: a bit for each
// pixel, 64 to a word, and for the strip a byte for every column of
// words, set where a span starts on any of its rows.
//
// Every piece that reaches the strip marks its spans; each row is then read
// off as runs and written, each pixel once (write()). Marking costs a span
// the words it reaches, and reading costs a row the words that are named,
// however many pieces overlap there and however wide the bitmap is.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace gdi {

// The bits of columns [lo, hi) of a word of 64, 0 <= lo < hi <= 64.
inline std::uint64_t wordBits(std::int64_t lo, std::int64_t hi) {
    return (~std::uint64_t{0} << lo) & (~std::uint64_t{0} >> (64 - hi));
}

class StripMarks {
public:
    // Room for `rows` rows of a bitmap `width` wide. The only call that
    // allocates; it keeps what it has.
    void reserve(std::int64_t rows, std::int64_t width);

    // Starts the strip of rows [first, end) of a bitmap `width` wide,
    // within what was reserved. Every mark is clear.
    void start(std::int64_t first, std::int64_t end, std::int64_t width) {
        first_ = first, end_ = end;
        startWords_ = (std::size_t(width) / 64 + 1 + 7) / 8;
    }

    // Marks spans row after row (step_rows.h).
    class Cursor {
    public:
        Cursor(std::uint64_t* marks, std::size_t stride, std::uint8_t* starts)
            : row_(reinterpret_cast<unsigned char*>(marks)), stride_(stride * sizeof(std::uint64_t)),
              starts_(starts) {}

        // A span of up to 57 pixels lies within the 8 bytes from its first
        // pixel's and is marked in them at once, across words (reserve());
        // those bits stay for the rows below while the span keeps its
        // place, as along a steep side.
        void add(std::int64_t x0, std::int64_t x1) {
            if (x0 != x0_ || x1 != x1_) [[unlikely]] return moveTo(x0, x1);
            orBits();
        }
        void next() { row_ += stride_; }

    private:
        void orBits() {
            std::uint64_t bits;
            std::memcpy(&bits, row_ + byte_, sizeof bits);
            bits |= bits_;
            std::memcpy(row_ + byte_, &bits, sizeof bits);
        }
        // Marks a span that is not the last one's: a long one every time.
        void moveTo(std::int64_t x0, std::int64_t x1) {
            starts_[x0 >> 6] = 1;
            if (x1 - x0 > 57) return markLong(reinterpret_cast<std::uint64_t*>(row_), x0, x1);
            x0_ = x0, x1_ = x1, byte_ = std::size_t(x0) >> 3;
            bits_ = ~(~std::uint64_t{0} << (x1 - x0)) << (x0 & 7);
            orBits();
        }

        unsigned char* row_;
        std::size_t stride_;  // in bytes
        std::uint8_t* starts_;
        std::int64_t x0_ = -1, x1_ = -1;
        std::size_t byte_ = 0;
        std::uint64_t bits_ = 0;  // those of [x0_, x1_), from byte_ on
    };
    Cursor at(std::int64_t y) { return {marks_.data() + std::size_t(y - first_) * stride_, stride_, starts_.data()}; }

    // Writes the strip's runs row by row, left to right, and clears its
    // marks: writer.span(y, x0, x1) for each, as SpanWriter has it.
    // The writer is a copy of its own, which no pixel written can alias.
    template <class Writer>
    void write(Writer writer);

private:
    // Bytes in the order of the pixels are a word's bits in that order.
    static_assert(std::endian::native == std::endian::little, "marks are read as words and written as bytes");
    // Marks pixels [x0, x1) of a row, from its first word.
    static void markLong(std::uint64_t* row, std::int64_t x0, std::int64_t x1);

    // Rows of stride_ words, the last always clear; start bytes, 8 read at once.
    std::vector<std::uint64_t> marks_;
    std::vector<std::uint8_t> starts_;
    std::size_t stride_ = 0;
    std::size_t startWords_ = 0;  // words of 8 start bytes in use, for this bitmap
    std::int64_t first_ = 0, end_ = 0;
};

// On each row, from each word the strip's bytes name, runs are read left
// to right; a run that reaches the end of a word goes on into the next,
// whether it is named or not, and the words passed are read no more.
template <class Writer>
void StripMarks::write(Writer writer) {
    for (std::int64_t y = first_; y < end_; ++y) {
        std::uint64_t* const marks = marks_.data() + std::size_t(y - first_) * stride_;
        std::size_t next = 0;  // the first word not yet read
        for (std::size_t s = 0; s < startWords_ * 8; s += 8) {
            std::uint64_t named;  // a bit at the foot of each byte set
            std::memcpy(&named, starts_.data() + s, sizeof named);
            for (; named != 0; named &= named - 1) {
                std::size_t w = s + std::size_t(std::countr_zero(named)) / 8;
                if (w < next) continue;
                for (std::uint64_t bits = std::exchange(marks[w], 0); bits != 0;) {
                    const std::int64_t start = std::int64_t(w) * 64 + std::countr_zero(bits);
                    // The run's end: the first clear bit above its start.
                    std::uint64_t clear = ~(bits | (bits - 1));
                    while (clear == 0) bits = std::exchange(marks[++w], 0), clear = ~bits;
                    writer.span(y, start, std::int64_t(w) * 64 + std::countr_zero(clear));
                    bits &= ~(clear ^ (clear - 1));  // what is left beyond it
                }
                next = w + 1;
            }
        }
    }
    std::memset(starts_.data(), 0, startWords_ * 8);
}

}  // namespace gdi
