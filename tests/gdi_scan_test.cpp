// The scan converter against a pixel-by-pixel reference.
//
// The reference asks, for every pixel on its own, how many outline edges
// cross its row at or to the left of it: an odd count means inside. This is
// the pixel rule of the drawing layer stated directly (rows take an edge's
// top vertex but not its bottom one, and a crossing on a pixel centre puts
// the pixel to its right), with no stepping, no bands and no span writing.
// Random shapes reach every band loop: parallel and converging edges, runs
// from nothing to far wider than any block, and outlines crossing the
// bitmap's sides. Convex areas are painted as regions, the straight pieces
// of strokes; any other outline as a fill.

#include "gdi/exact/exact_division.h"
#include "gdi/raster/polygon_fill.h"
#include "gdi/raster/span_writer.h"
#include "gdi/raster/sweep.h"
#include "gdi/stroke/piece_box.h"
#include "gdi/stroke/region.h"
#include "gdi/stroke/stroker.h"
#include "support/alternate_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using gdi::Int128;

// Outlines here have their corners anywhere in 1/256 pixel.
constexpr std::int64_t kFixedOne = 256;
struct FixedPoint {
    std::int64_t x;
    std::int64_t y;
};
FixedPoint operator+(FixedPoint a, FixedPoint b) { return {a.x + b.x, a.y + b.y}; }
FixedPoint operator-(FixedPoint a, FixedPoint b) { return {a.x - b.x, a.y - b.y}; }
FixedPoint toFixed(std::int64_t x, std::int64_t y) { return {x * kFixedOne, y * kFixedOne}; }

constexpr int kWidth = 72, kHeight = 56;

// A coordinate in 1/256 pixel, rounded to nearest.
std::int64_t snapToFixed(double v) { return std::llround(v * double(kFixedOne)); }
constexpr std::uint32_t kBlank = 0xFFFFFFFFu, kInk = 0xFF00AA55u;

std::vector<std::uint32_t> reference(const std::vector<FixedPoint>& outline) {
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, kBlank);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (testing_support::insideByAlternateRule(outline, x * kFixedOne, y * kFixedOne))
                pixels[std::size_t(y) * kWidth + x] = kInk;
    return pixels;
}

std::string describe(const std::vector<FixedPoint>& outline) {
    std::ostringstream s;
    for (const FixedPoint& p : outline) s << "(" << p.x << ", " << p.y << ") ";
    s << "in 1/256 pixel";
    return s.str();
}

// Pixels are compared one by one, so a failure names the first that differs.
void expectSamePixels(const std::vector<std::uint32_t>& got, const std::vector<FixedPoint>& outline) {
    const std::vector<std::uint32_t> want = reference(outline);
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (got[i] != want[i]) {
            ADD_FAILURE() << "pixel (" << i % kWidth << ", " << i / kWidth << ") is "
                          << (got[i] == kInk ? "painted" : "blank") << " for " << describe(outline);
            return;
        }
    }
}

class Shapes {
public:
    explicit Shapes(unsigned seed) : random_(seed) {}

    // A stroke's body: a rectangle around a segment between whole pixels,
    // its corners snapped, at any angle and of any width.
    std::vector<FixedPoint> rectangle() {
        const double angle = uniform(0, 2 * std::numbers::pi), half = uniform(0.05, 24);
        const std::int64_t ax = whole(-16, kWidth + 16), ay = whole(-16, kHeight + 16);
        const double length = uniform(0, 60);
        const std::int64_t bx = ax + std::llround(length * std::cos(angle));
        const std::int64_t by = ay + std::llround(length * std::sin(angle));
        const double ux = std::cos(angle), uy = std::sin(angle);
        const FixedPoint n{snapToFixed(-uy * half), snapToFixed(ux * half)};
        const FixedPoint a = toFixed(ax, ay), b = toFixed(bx, by);
        return {a + n, b + n, b - n, a - n};
    }

    // Three or four points around an ellipse, in order: convex.
    std::vector<FixedPoint> convex() {
        const int count = int(whole(3, 4));
        const double cx = uniform(-10, kWidth + 10), cy = uniform(-10, kHeight + 10);
        const double rx = uniform(0.3, 40), ry = uniform(0.3, 40), turn = uniform(0, 2 * std::numbers::pi);
        std::vector<double> angles;
        for (int i = 0; i < count; ++i) angles.push_back(uniform(0, 2 * std::numbers::pi));
        std::sort(angles.begin(), angles.end());
        std::vector<FixedPoint> points;
        for (double t : angles) {
            const double x = rx * std::cos(t), y = ry * std::sin(t);
            points.push_back({snapToFixed(cx + x * std::cos(turn) - y * std::sin(turn)),
                              snapToFixed(cy + x * std::sin(turn) + y * std::cos(turn))});
        }
        return points;
    }

    // Any whole-pixel polygon, crossing itself as it likes.
    std::vector<POINT> polygon() {
        std::vector<POINT> points(std::size_t(whole(3, 9)));
        for (POINT& p : points) p = {LONG(whole(-12, kWidth + 12)), LONG(whole(-12, kHeight + 12))};
        return points;
    }

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    std::int64_t whole(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }

    std::mt19937 random_;
};

// A convex outline as a region: for each edge from a to b, the points on
// its inner side, cross(b - a, 256 p - a) of the outline's sign; in whole
// numbers, since the vertices are in 1/256 pixel. An outline of no area
// covers nothing, and has no inside to state.
std::optional<gdi::Region> regionOf(const std::vector<FixedPoint>& outline) {
    Int128 area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const FixedPoint a = outline[i], b = outline[(i + 1) % outline.size()];
        area += Int128(a.x) * b.y - Int128(b.x) * a.y;
    }
    if (area == 0) return std::nullopt;
    const int s = area > 0 ? 1 : -1;
    gdi::Region region;
    // The pixels from the first at or after the outline's least coordinate
    // to the last at or before its greatest.
    std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const FixedPoint& a : outline)
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y), x1 = std::max(x1, a.x), y1 = std::max(y1, a.y);
    region.box = {gdi::ceilDiv(x0, kFixedOne), gdi::ceilDiv(y0, kFixedOne), gdi::floorDiv(x1, kFixedOne) + 1,
                  gdi::floorDiv(y1, kFixedOne) + 1};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const FixedPoint a = outline[i], b = outline[(i + 1) % outline.size()];
        if (a.x == b.x && a.y == b.y) continue;
        const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
        region.add({Int128(-s) * kFixedOne * dy, Int128(s) * kFixedOne * dx,
                    Int128(s) * (Int128(dy) * a.x - Int128(dx) * a.y), 0, 0});
    }
    return region;
}

std::vector<std::uint32_t> painted(const std::vector<FixedPoint>& outline) {
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, kBlank);
    if (const std::optional<gdi::Region> region = regionOf(outline)) {
        gdi::Sweep sweep;
        sweep.reserve(kWidth, kHeight, 1);
        sweep.start(gdi::SpanWriter(gdi::BitmapView{pixels.data(), kWidth, kHeight}, kInk));
        sweep.add(*region);
        sweep.finish();
    }
    return pixels;
}

// Outlines come in either vertex order: each way, the region must tell its
// left sides from its right ones.
void expectBothWindingsPainted(std::vector<FixedPoint> outline) {
    for (int winding = 0; winding < 2; ++winding) {
        SCOPED_TRACE(winding == 0 ? "as generated" : "reversed");
        expectSamePixels(painted(outline), outline);
        std::reverse(outline.begin(), outline.end());
    }
}

TEST(ScanConversion, StrokeBodiesCoverExactlyTheirPixels) {
    Shapes shapes(20261221);
    for (int i = 0; i < 3000; ++i) expectBothWindingsPainted(shapes.rectangle());
}

TEST(ScanConversion, ConvexPiecesCoverExactlyTheirPixels) {
    Shapes shapes(7);
    for (int i = 0; i < 3000; ++i) expectBothWindingsPainted(shapes.convex());
}

// The outline stretched or squeezed from the bitmap's width across `width`.
std::vector<FixedPoint> across(std::vector<FixedPoint> outline, int width) {
    for (FixedPoint& p : outline) p.x = p.x * width / kWidth;
    return outline;
}

// Pieces swept together paint the union of what each paints alone: in
// strips of many pieces, where solid runs stand in for the pieces they
// cover, and in figures of several batches, where a piece within what
// earlier batches painted is dropped, the stroker's way: by asking before
// it is added. One sweep draws every figure, on bitmaps of changing width,
// and some figures keep their first batch to the left third of the bitmap
// after one that painted all of it: nothing a figure leaves behind may
// change the next.
TEST(ScanConversion, PiecesSweptTogetherPaintTheirUnion) {
    constexpr std::size_t kMany = 2 * gdi::Sweep::kBatch + 300;
    struct Case {
        int width;
        bool firstBatchLeft;  // the first batch's pieces in the left third
        std::size_t pieces;
    };
    const Case cases[] = {{2 * kWidth, false, kMany}, {2 * kWidth, true, kMany}, {kWidth, false, 60},
                          {3 * kWidth + 1, false, kMany}, {kWidth / 2, true, kMany}, {3 * kWidth + 1, true, kMany}};
    Shapes shapes(20261222);
    std::mt19937 random(7);
    auto whole = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(random); };
    gdi::Sweep sweep;
    sweep.reserve(3 * kWidth + 1, kHeight, kMany);
    for (const Case& c : cases) {
        std::vector<std::uint32_t> together(std::size_t(c.width) * kHeight, kBlank), alone = together;
        const gdi::BitmapView bitmap{together.data(), c.width, kHeight}, single{alone.data(), c.width, kHeight};
        sweep.start(gdi::SpanWriter(bitmap, kInk));
        std::size_t added = 0;
        for (std::size_t i = 0; i < c.pieces; ++i) {
            const bool left = c.firstBatchLeft && added < gdi::Sweep::kBatch;
            gdi::Sweep one;
            one.reserve(c.width, kHeight, 1);
            one.start(gdi::SpanWriter(single, kInk));
            if (i % 4 == 3) {
                const std::int64_t d = whole(0, 30), right = left ? c.width / 3 - 15 : c.width + 8;
                const POINT centre{LONG(whole(-8, right)), LONG(whole(-8, kHeight + 8))};
                const gdi::Piece piece = i % 8 == 3 ? gdi::Piece{centre.x, centre.y, d}
                                                    : gdi::Piece{centre.x, centre.y, d, whole(-5, 5), whole(-5, 5)};
                one.add(piece);
                if (!sweep.covers(gdi::discBox(centre, d))) sweep.add(piece), ++added;
            } else if (const std::optional<gdi::Region> region =
                           regionOf(across(i % 2 ? shapes.convex() : shapes.rectangle(), left ? c.width / 3 : c.width))) {
                one.add(*region);
                if (!sweep.covers(region->box)) sweep.add(*region), ++added;
            }
            one.finish();
        }
        sweep.finish();
        for (std::size_t k = 0; k < together.size(); ++k) {
            if (together[k] != alone[k]) {
                ADD_FAILURE() << c.pieces << " pieces on " << c.width << " columns" << (c.firstBatchLeft ? ", the first batch left" : "")
                              << ": pixel (" << k % std::size_t(c.width) << ", " << k / std::size_t(c.width) << ") is "
                              << (together[k] == kInk ? "painted" : "blank") << " where the pieces alone say otherwise";
                break;
            }
        }
    }
}

// A figure painted piece by piece, as its pieces come from the stroker,
// has the pixels the sweep gives it: thin pens and wide ones, few points
// and many, closed figures of two points, every cap and join.
TEST(ScanConversion, PiecesPaintedAsTheyComeAreThoseTheSweepPaints) {
    Shapes shapes(20261231);
    std::mt19937 random(31);
    auto whole = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(random); };
    const gdi::EndCap caps[] = {gdi::EndCap::Round, gdi::EndCap::Square, gdi::EndCap::Flat};
    const gdi::Join joins[] = {gdi::Join::Round, gdi::Join::Bevel, gdi::Join::Miter};
    gdi::Stroker stroker;
    gdi::Sweep sweep;
    for (int i = 0; i < 1500 && !HasFailure(); ++i) {
        std::vector<POINT> points = shapes.polygon();
        if (i % 5 == 0) points.resize(2);
        if (i % 7 == 0) for (int k = 0; k < 40; ++k) points.push_back(shapes.polygon()[0]);
        const bool closed = whole(0, 1) == 1;
        const gdi::GeometricPen pen{i % 3 == 0 ? whole(1, 64) : whole(1, 12), caps[whole(0, 2)], joins[whole(0, 2)]};
        std::vector<std::uint32_t> swept(std::size_t(kWidth) * kHeight, kBlank), asBuilt = swept;
        for (auto [painting, pixels] : {std::pair{gdi::Painting::Swept, &swept}, std::pair{gdi::Painting::AsBuilt, &asBuilt}}) {
            stroker.setFigure(points, closed);
            sweep.reserve(kWidth, kHeight, stroker.mostPieces());
            sweep.start(gdi::SpanWriter(gdi::BitmapView{pixels->data(), kWidth, kHeight}, kInk), painting);
            stroker.stroke(sweep, pen, 10.0);
            sweep.finish();
        }
        for (std::size_t k = 0; k < swept.size(); ++k) {
            if (swept[k] == asBuilt[k]) continue;
            ADD_FAILURE() << "pixel (" << k % kWidth << ", " << k / kWidth << ") is "
                          << (asBuilt[k] == kInk ? "painted" : "blank") << " piece by piece, not swept, for "
                          << points.size() << " points from (" << points[0].x << ", " << points[0].y << "), width "
                          << pen.width << (closed ? ", closed" : ", open");
            break;
        }
    }
}

TEST(ScanConversion, FillsFollowTheAlternateRule) {
    Shapes shapes(1234);
    gdi::PolygonFiller filler;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<POINT> points = shapes.polygon();
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, kBlank);
        const gdi::BitmapView bitmap{pixels.data(), kWidth, kHeight};
        filler.prepare(points, bitmap);
        filler.paint(gdi::SpanWriter(bitmap, kInk));
        std::vector<FixedPoint> outline;
        for (const POINT& p : points) outline.push_back(toFixed(p.x, p.y));
        expectSamePixels(pixels, outline);
    }
}

}  // namespace
