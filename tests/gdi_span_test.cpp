// The tuned writers and mergers of spans against their plain forms: each
// writes exactly the pixels it is given, and a union writes every pixel of
// it once, in runs that neither overlap nor touch.
#include "gdi/raster/span_writer.h"
#include "gdi/raster/strip_marks.h"
#include "gdi/raster/strip_spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kBlank = 0u, kInk = 0xFF00AA55u;

// The plain form the tuned writers are held to.
void plainRun(std::uint32_t* at, std::int64_t count, std::uint32_t pixel) {
    for (std::int64_t i = 0; i < count; ++i) at[i] = pixel;
}

// Every run writer on every count it takes, from every alignment: the
// pixels in the run are ink, and none around it is touched.
TEST(RunWriters, WriteExactlyTheirPixels) {
    using Writer = void (*)(std::uint32_t*, std::int64_t, std::uint32_t);
    struct Case {
        const char* name;
        Writer write;
        std::int64_t fewest, most;
    };
    const Case cases[] = {
        {"any", gdi::run::any, 0, 200},          {"few", gdi::run::few, 0, 3},
        {"two blocks of 4", gdi::run::twoBlocks<4>, 4, 8},  {"two blocks of 8", gdi::run::twoBlocks<8>, 8, 16},
        {"two blocks of 16", gdi::run::twoBlocks<16>, 16, 32},
    };
    for (const Case& c : cases) {
        for (std::int64_t count = c.fewest; count <= c.most; ++count) {
            for (std::int64_t at = 1; at <= 4; ++at) {
                std::vector<std::uint32_t> tuned(std::size_t(count) + 8, kBlank), plain = tuned;
                c.write(tuned.data() + at, count, kInk);
                plainRun(plain.data() + at, count, kInk);
                ASSERT_EQ(tuned, plain) << c.name << ", " << count << " pixels from " << at;
            }
        }
    }
}

// A writer that keeps what it is asked to write, in `kept`: its copies
// keep it there too.
struct Runs {
    struct Run {
        std::int64_t y, x0, x1;
    };
    std::vector<Run>* kept;
    void span(std::int64_t y, std::int64_t x0, std::int64_t x1) const { kept->push_back({y, x0, x1}); }
};

struct Span {
    std::int64_t x0, x1;
};

// The union written as runs: each non-empty, in order along the row, apart
// from the next by a gap, and together exactly the union of `spans`.
void expectUnion(const std::vector<Runs::Run>& runs, std::int64_t y, const std::vector<Span>& spans,
                 std::int64_t width) {
    std::vector<bool> want(std::size_t(width), false), got(std::size_t(width), false);
    for (const Span& s : spans)
        for (std::int64_t x = s.x0; x < s.x1; ++x) want[std::size_t(x)] = true;
    std::int64_t last = -1;
    for (const Runs::Run& r : runs) {
        ASSERT_EQ(r.y, y);
        ASSERT_LT(r.x0, r.x1) << "an empty run";
        ASSERT_GT(r.x0, last) << "runs that overlap or touch, or out of order";
        for (std::int64_t x = r.x0; x < r.x1; ++x) got[std::size_t(x)] = true;
        last = r.x1;
    }
    EXPECT_EQ(got, want);
}

std::vector<Span> randomSpans(std::mt19937& random, std::int64_t width, int count) {
    std::vector<Span> spans;
    for (int i = 0; i < count; ++i) {
        const std::int64_t length = std::uniform_int_distribution<std::int64_t>(1, random() % 4 == 0 ? width : 20)(random);
        const std::int64_t x0 = std::uniform_int_distribution<std::int64_t>(0, width - 1)(random);
        spans.push_back({x0, std::min(width, x0 + length)});
    }
    return spans;
}

// Widths either side of whole words and of whole words of start bytes,
// spans within a word, across words and across whole rows, a few or many,
// empty ones anywhere up to the bitmap's width, and a span down the rows
// that keeps its place or moves.
TEST(StripMarks, WriteEachRowsUnionOnce) {
    std::mt19937 random(2026);
    gdi::StripMarks marks;
    for (std::int64_t width : {1, 2, 63, 64, 65, 127, 128, 129, 200, 511, 512, 1000, 4095, 4096, 4097, 9000}) {
        marks.reserve(4, width);
        for (int round = 0; round < 40; ++round) {
            marks.start(100, 104, width);
            std::vector<std::vector<Span>> rows(4);
            for (auto& spans : rows) {
                spans = randomSpans(random, width, int(random() % 60));
                gdi::StripMarks::Cursor row = marks.at(100 + (&spans - rows.data()));
                for (const Span& s : spans) row.add(s.x0, s.x1);
                const std::int64_t empty = std::int64_t(random() % std::uint64_t(width + 1));
                row.add(empty, empty);
            }
            // A span down all four rows from one cursor, each row's the one
            // above it or that with an end moved by a pixel or two.
            Span down = randomSpans(random, width, 1)[0];
            gdi::StripMarks::Cursor row = marks.at(100);
            for (auto& spans : rows) {
                row.add(down.x0, down.x1), row.next();
                spans.push_back(down);
                const std::int64_t move = std::int64_t(random() % 5) - 2;
                if (random() % 2) down.x0 = std::clamp<std::int64_t>(down.x0 + move, 0, down.x1);
                else down.x1 = std::clamp<std::int64_t>(down.x1 + move, down.x0, width);
            }
            std::vector<Runs::Run> runs;
            marks.write(Runs{&runs});
            for (std::size_t r = 0; r < rows.size(); ++r) {
                std::vector<Runs::Run> row;
                for (const Runs::Run& run : runs)
                    if (run.y == 100 + std::int64_t(r)) row.push_back(run);
                expectUnion(row, 100 + std::int64_t(r), rows[r], width);
            }
            if (HasFailure()) return;
        }
    }
}

TEST(StripSpans, WriteEachRowsUnionOnce) {
    std::mt19937 random(1221);
    gdi::StripSpans strip;
    for (std::int64_t width : {1, 5, 64, 300}) {
        for (int round = 0; round < 200; ++round) {
            const std::int64_t rows = std::int64_t(random() % gdi::StripSpans::kRows) + 1;
            const std::size_t pieces = random() % gdi::StripSpans::kPieces + 1;
            strip.start(7, 7 + rows);
            std::vector<std::vector<Span>> want(static_cast<std::size_t>(rows));
            for (std::size_t p = 0; p < pieces; ++p) {
                for (std::int64_t r = 0; r < rows; ++r) {
                    if (random() % 3 == 0) continue;  // no span on this row
                    const Span s = randomSpans(random, width, 1)[0];
                    strip.at(7 + r).add(s.x0, s.x1);
                    want[std::size_t(r)].push_back(s);
                }
            }
            std::vector<Runs::Run> runs;
            strip.write(Runs{&runs});
            for (std::int64_t r = 0; r < rows; ++r) {
                std::vector<Runs::Run> row;
                for (const Runs::Run& run : runs)
                    if (run.y == 7 + r) row.push_back(run);
                expectUnion(row, 7 + r, want[std::size_t(r)], width);
            }
            if (HasFailure()) return;
        }
    }
}

}  // namespace
