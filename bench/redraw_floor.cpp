/*
 * Works out once which pixels each step of the redraw leaves behind, then writes just those pixels
 * again with no geometry. The constructor draws each step alone on an unwritten picture and cuts
 * the result into horizontal runs of one colour, kept per picture in drawing order. A replay
 * whitens both pictures and writes the runs back in that order, so later strokes cover earlier
 * ones.
 */
#include "redraw_floor.h"

#include "gdi/raster/polygon_fill.h"
#include "gdi/raster/span_writer.h"

namespace bench {

namespace {

constexpr int kSide = 150;
constexpr std::uint32_t kUnwritten = 0;  // no pixel the layer writes: theirs are opaque

gdi::BitmapView viewOf(std::vector<std::uint32_t>& pixels) { return {pixels.data(), kSide, kSide}; }

}  // namespace

// A pixel that one drawing writes twice is recorded once, in its last colour.
template <class Draw>
std::vector<RedrawFloor::Run> RedrawFloor::runsOf(Draw draw) {
    std::vector<std::uint32_t> pixels(kSide * kSide, kUnwritten);
    draw(pixels);
    std::vector<Run> runs;
    for (int y = 0; y < kSide; ++y) {
        const std::uint32_t* row = pixels.data() + y * kSide;
        for (int x = 0; x < kSide;) {
            // The end is exclusive: green at 10 to 12 alone in a row gives x0 = 10, x1 = 13.
            int end = x + 1;
            while (end < kSide && row[end] == row[x]) ++end;
            if (row[x] != kUnwritten) runs.push_back({y, x, end, row[x]});
            x = end;
        }
    }
    return runs;
}

RedrawFloor::RedrawFloor(const Choice& c) {
    auto stroke = [&](int which) {
        return runsOf([&](std::vector<std::uint32_t>& pixels) {
            const bool thick = which == 1 || which == 3;
            HDC dc = CreateBitmapDC(pixels.data(), kSide, kSide);
            // No white fill is asked for here, as the fill has runs of its own.
            strokeWithGdi(dc, redrawStroke(which, c), thick ? kGreen : kWhite);
            DeleteDC(dc);
        });
    };
    // The closed triangle's white fill comes before its stroke.
    runs_[0] = runsOf([](std::vector<std::uint32_t>& pixels) {
        gdi::PolygonFiller filler;
        filler.prepare(triangle(), viewOf(pixels));
        filler.paint(gdi::SpanWriter(viewOf(pixels), 0xFFFFFFFFu));
    });
    for (int which : {1, 2}) {
        const std::vector<Run> runs = stroke(which);
        runs_[0].insert(runs_[0].end(), runs.begin(), runs.end());
    }
    for (int which : {3, 4}) {
        const std::vector<Run> runs = stroke(which);
        runs_[1].insert(runs_[1].end(), runs.begin(), runs.end());
    }
    for (auto& picture : pictures_) picture.assign(kSide * kSide, kUnwritten);
}

void RedrawFloor::replay() {
    for (int which = 0; which < 2; ++which) {
        const gdi::BitmapView bitmap = viewOf(pictures_[which]);
        // Wipes the previous replay, so each one does the same work.
        gdi::SpanWriter(bitmap, 0xFFFFFFFFu).rect(0, 0, kSide, kSide);
        for (const Run& run : runs_[which]) gdi::SpanWriter(bitmap, run.pixel).span(run.y, run.x0, run.x1);
    }
}

std::size_t RedrawFloor::pixels() const {
    // The two clears count 2 * 150 * 150 = 45000; pixels covered by several steps count once for
    // each.
    std::size_t n = 2 * kSide * kSide;
    for (const auto& runs : runs_)
        for (const Run& run : runs) n += std::size_t(run.x1 - run.x0);
    return n;
}

}  // namespace bench
