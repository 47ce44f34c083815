// The redraw and its strokes, against QPainter and cairo doing the same
// work; how a stroke's cost grows with the pen width, the picture size and
// the number of points; and fills of stars and combs of up to 10^6 edges.
//
// Run: build/<dir>/bench/redraw_bench   (prints ours / QPainter and ours / cairo)
#include "Unit1.h"
#include "cairo_peer.h"
#include "qpainter_peer.h"

#include "gdi/polygon_fill.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const POINT kTriangle[] = {{80, 30}, {130, 130}, {30, 130}};
constexpr COLORREF kGreen = 0x00AA55;
constexpr COLORREF kWhite = 0xFFFFFF;

// The three cap and join pairs compared: index into both groups.
struct Choice {
    const char* name;
    int cap;
    int join;
    DWORD gdiCap;
    DWORD gdiJoin;
    Qt::PenCapStyle qtCap;
    Qt::PenJoinStyle qtJoin;
};
const Choice kChoices[] = {
    {"flat_bevel", 0, 0, PS_ENDCAP_FLAT, PS_JOIN_BEVEL, Qt::FlatCap, Qt::BevelJoin},
    {"round_round", 1, 2, PS_ENDCAP_ROUND, PS_JOIN_ROUND, Qt::RoundCap, Qt::RoundJoin},
    {"square_miter", 2, 1, PS_ENDCAP_SQUARE, PS_JOIN_MITER, Qt::SquareCap, Qt::MiterJoin},
};

// --- ours: the program's own redraw -----------------------------------------

void BM_Redraw(benchmark::State& state) {
    const Choice& c = kChoices[state.range(0)];
    auto form = std::make_unique<TForm1>(nullptr);
    form->AfterConstruction();
    form->RadioGroup1->SetItemIndex(c.cap);
    form->RadioGroup2->SetItemIndex(c.join);
    for (auto _ : state) {
        form->Button1Click(nullptr);
        benchmark::DoNotOptimize(form->Image2->Picture()->Bitmap()->Bits());
    }
    state.SetLabel(c.name);
}

// One stroke on a 150 x 150 white bitmap, with its own pen, as the redraw
// makes it; `stroke` numbers them as the redraw does, 1 to 4.
void strokeWithGdi(HDC dc, int stroke, const Choice& c) {
    const bool thick = stroke == 1 || stroke == 3;
    LOGBRUSH brush{BS_SOLID, thick ? kGreen : kWhite, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | c.gdiCap | c.gdiJoin, thick ? 16 : 1, &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(stroke == 1 || stroke == 3 ? WHITE_BRUSH : NULL_BRUSH));
    if (stroke == 3) Polyline(dc, kTriangle, 3);
    else Polygon(dc, kTriangle, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void BM_Stroke(benchmark::State& state) {
    const Choice& c = kChoices[state.range(1)];
    std::vector<std::uint32_t> pixels(150 * 150, 0xFFFFFFFFu);
    HDC dc = CreateBitmapDC(pixels.data(), 150, 150);
    for (auto _ : state) {
        strokeWithGdi(dc, int(state.range(0)), c);
        benchmark::DoNotOptimize(pixels.data());
    }
    DeleteDC(dc);
    state.SetLabel(c.name);
}

void BM_RedrawQPainter(benchmark::State& state) {
    const Choice& c = kChoices[state.range(0)];
    for (auto _ : state) redrawWithQPainter(c.qtCap, c.qtJoin);
    state.SetLabel(c.name);
}

void BM_StrokeQPainter(benchmark::State& state) {
    const Choice& c = kChoices[state.range(1)];
    QImage image(150, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (auto _ : state) {
        strokeWithQPainter(painter, int(state.range(0)), c.qtCap, c.qtJoin);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(c.name);
}

// --- growth ------------------------------------------------------------------

void strokeOnce(HDC dc, const std::vector<POINT>& points, int width, bool closed) {
    LOGBRUSH brush{BS_SOLID, kGreen, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_MITER, DWORD(width), &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (closed) Polygon(dc, points.data(), int(points.size()));
    else Polyline(dc, points.data(), int(points.size()));
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The figures of the growth cases, the same for us and for cairo.
struct Figure {
    int side;  // of the picture, square unless `wide` is given
    std::vector<POINT> points;
    int width;
    bool closed;
    int wide = 0;  // the picture's width, when not `side`

    int pictureWidth() const { return wide ? wide : side; }
};

// The redraw's thick triangle with pens 1 to 256 wide, on a 600 x 600 picture.
Figure widthCase(int width) { return {600, {{300, 120}, {500, 520}, {100, 520}}, width, true}; }

// The triangle scaled with the picture, 150 to 4096 pixels square.
Figure pictureCase(int size) {
    auto at = [&](int x, int y) { return POINT{x * size / 150, y * size / 150}; };
    return {size, {at(80, 30), at(130, 130), at(30, 130)}, 16 * size / 150, true};
}

// A zigzag polyline of 3 to 10 000 points across a 1024 x 1024 picture.
Figure pointsCase(int count) {
    Figure f{1024, {}, 16, false};
    for (int i = 0; i < count; ++i) f.points.push_back({12 + 1000 * i / count, i % 2 ? 200 : 800});
    return f;
}

// The same zigzag on a picture 1 024 high and `wide` wide: rows of a power
// of two apart and not.
Figure zigzagCase(int count, int wide) {
    Figure f = pointsCase(count);
    f.wide = wide;
    return f;
}

// Ours, once, on a fresh picture: for comparing what the peers draw.
std::vector<std::uint32_t> oursOnce(const Figure& f) {
    std::vector<std::uint32_t> pixels(std::size_t(f.pictureWidth()) * f.side, 0xFFFFFFFFu);
    HDC dc = CreateBitmapDC(pixels.data(), f.pictureWidth(), f.side);
    strokeOnce(dc, f.points, f.width, f.closed);
    DeleteDC(dc);
    return pixels;
}

// How many pixels of a peer's picture are not ours.
double differing(const std::vector<std::uint32_t>& ours, const std::vector<std::uint32_t>& theirs) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) differ += ours[i] != theirs[i];
    return double(differ);
}

std::vector<std::uint32_t> pixelsOf(const QImage& image) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        out.insert(out.end(), line, line + image.width());
    }
    return out;
}

// A peer timed drawing on one picture again and again; then "differ", the
// pixels where its drawing on a fresh picture, once, is not `ours`.
template <class Draw>
void timeCairo(benchmark::State& state, int side, const std::vector<std::uint32_t>& ours, Draw draw, int wide = 0) {
    CairoPicture picture(wide ? wide : side, side);
    for (auto _ : state) {
        draw(picture.cr);
        cairo_surface_flush(picture.surface);
    }
    CairoPicture once(wide ? wide : side, side);
    draw(once.cr);
    state.counters["differ"] = differing(ours, once.pixels());
}

template <class Draw>
void timeQPainter(benchmark::State& state, int side, const std::vector<std::uint32_t>& ours, Draw draw) {
    auto white = [&] {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    QImage image = white();
    for (auto _ : state) {
        draw(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage once = white();
    draw(once);
    state.counters["differ"] = differing(ours, pixelsOf(once));
}

QPolygon polygonOf(const std::vector<POINT>& points) {
    QPolygon polygon;
    for (const POINT& p : points) polygon << QPoint(p.x, p.y);
    return polygon;
}

void growth(benchmark::State& state, const Figure& f) {
    std::vector<std::uint32_t> pixels(std::size_t(f.pictureWidth()) * f.side, 0xFFFFFFFFu);
    HDC dc = CreateBitmapDC(pixels.data(), f.pictureWidth(), f.side);
    for (auto _ : state) strokeOnce(dc, f.points, f.width, f.closed);
    DeleteDC(dc);
}

// cairo doing the same.
void growthCairo(benchmark::State& state, const Figure& f) {
    timeCairo(
        state, f.side, oursOnce(f),
        [&](cairo_t* cr) { strokeWithCairo(cr, f.points, f.width, PS_ENDCAP_ROUND, PS_JOIN_MITER, f.closed, kGreen); },
        f.wide);
}

// QPainter doing the same, aliased, its miter limit measured as ours.
void growthQPainter(benchmark::State& state, const Figure& f) {
    const QPolygon polygon = polygonOf(f.points);
    timeQPainter(state, f.side, oursOnce(f), [&](QImage& image) {
        QPainter painter(&image);
        QPen pen(QColor(0x55, 0xAA, 0x00), f.width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(5);
        painter.setPen(pen);
        if (f.closed) painter.drawPolygon(polygon);
        else painter.drawPolyline(polygon);
    });
}

void BM_GrowthWidth(benchmark::State& state) { growth(state, widthCase(int(state.range(0)))); }
void BM_GrowthWidthCairo(benchmark::State& state) { growthCairo(state, widthCase(int(state.range(0)))); }
void BM_GrowthWidthQPainter(benchmark::State& state) { growthQPainter(state, widthCase(int(state.range(0)))); }
void BM_GrowthPicture(benchmark::State& state) { growth(state, pictureCase(int(state.range(0)))); }
void BM_GrowthPictureCairo(benchmark::State& state) { growthCairo(state, pictureCase(int(state.range(0)))); }
void BM_GrowthPictureQPainter(benchmark::State& state) { growthQPainter(state, pictureCase(int(state.range(0)))); }
void BM_GrowthPoints(benchmark::State& state) { growth(state, pointsCase(int(state.range(0)))); }
void BM_GrowthPointsCairo(benchmark::State& state) { growthCairo(state, pointsCase(int(state.range(0)))); }
void BM_GrowthPointsQPainter(benchmark::State& state) { growthQPainter(state, pointsCase(int(state.range(0)))); }

// The zigzag by its points and its picture's width. QPainter takes
// seconds on these, and draws them wrong, so it is left out.
void BM_Zigzag(benchmark::State& state) { growth(state, zigzagCase(int(state.range(0)), int(state.range(1)))); }
void BM_ZigzagCairo(benchmark::State& state) {
    growthCairo(state, zigzagCase(int(state.range(0)), int(state.range(1))));
}

// A million random points in a 150 x 150 picture, a 16-pixel pen with
// miter joins: most turns are too sharp for the limit, and fall back to
// bevels.
void BM_RandomPoints(benchmark::State& state) {
    Figure f{150, {}, 16, false};
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u, LONG((seed >> 8) % 150); };
    for (int i = 0; i < 1000000; ++i) f.points.push_back({next(), next()});
    growth(state, f);
}

// A white clear of the whole picture with FillRect, as every redraw does.
void BM_Clear(benchmark::State& state) {
    const int side = int(state.range(0));
    std::vector<std::uint32_t> pixels(std::size_t(side) * side, 0xFF000000u);
    HDC dc = CreateBitmapDC(pixels.data(), side, side);
    const RECT all{0, 0, side, side};
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    for (auto _ : state) {
        FillRect(dc, &all, white);
        benchmark::DoNotOptimize(pixels.data());
    }
    DeleteDC(dc);
}

void BM_ClearQPainter(benchmark::State& state) {
    const int side = int(state.range(0));
    QImage image(side, side, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RedrawCairo(benchmark::State& state) {
    const Choice& c = kChoices[state.range(0)];
    for (auto _ : state) redrawWithCairo(c.gdiCap, c.gdiJoin);
    state.SetLabel(c.name);
}

// Fills alone, on 1024 x 1024: a star polygon of n points, each joined to
// the one nearly opposite (every edge crosses most others), and a comb of
// n teeth (many edges in every row, none crossing).
constexpr int kFillSide = 1024;

std::vector<POINT> starOf(int n) {
    std::vector<POINT> star;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * 3.141592653589793 * double((std::int64_t(i) * ((n - 1) / 2)) % n) / n;
        star.push_back({LONG(512 + 500 * std::cos(angle)), LONG(512 + 500 * std::sin(angle))});
    }
    return star;
}

std::vector<POINT> combOf(int n) {
    std::vector<POINT> comb;
    for (int i = 0; i < n; ++i) comb.push_back({LONG(12 + std::int64_t(1000) * i / n), i % 2 ? 100 : 900});
    comb.push_back({1012, 1000});
    comb.push_back({12, 1000});
    return comb;
}

std::vector<std::uint32_t> oursFilled(const std::vector<POINT>& points) {
    std::vector<std::uint32_t> pixels(kFillSide * kFillSide, 0xFFFFFFFFu);
    gdi::PolygonFiller().fill(points, gdi::BitmapView{pixels.data(), kFillSide, kFillSide}, 0xFF55AA00u);
    return pixels;
}

void fill(benchmark::State& state, const std::vector<POINT>& points) {
    std::vector<std::uint32_t> pixels(kFillSide * kFillSide, 0xFFFFFFFFu);
    gdi::PolygonFiller filler;
    const gdi::BitmapView bitmap{pixels.data(), kFillSide, kFillSide};
    for (auto _ : state) {
        filler.fill(points, bitmap, 0xFF55AA00u);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void fillCairo(benchmark::State& state, const std::vector<POINT>& points) {
    timeCairo(state, kFillSide, oursFilled(points), [&](cairo_t* cr) { fillWithCairo(cr, points, kGreen); });
}

// QPainter samples pixel centres too, so the fill is moved as cairo's is.
void fillQPainter(benchmark::State& state, const std::vector<POINT>& points) {
    const QPolygon polygon = polygonOf(points);
    timeQPainter(state, kFillSide, oursFilled(points), [&](QImage& image) {
        QPainter painter(&image);
        painter.translate(0.5, 0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x55, 0xAA, 0x00));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    });
}

void BM_FillStar(benchmark::State& state) { fill(state, starOf(int(state.range(0)))); }
void BM_FillStarCairo(benchmark::State& state) { fillCairo(state, starOf(int(state.range(0)))); }
void BM_FillStarQPainter(benchmark::State& state) { fillQPainter(state, starOf(int(state.range(0)))); }
void BM_FillComb(benchmark::State& state) { fill(state, combOf(int(state.range(0)))); }
void BM_FillCombCairo(benchmark::State& state) { fillCairo(state, combOf(int(state.range(0)))); }
void BM_FillCombQPainter(benchmark::State& state) { fillQPainter(state, combOf(int(state.range(0)))); }

// A fresh white picture, as every redraw makes two: allocation and clear.
void BM_FreshPicture(benchmark::State& state) {
    const int side = int(state.range(0));
    for (auto _ : state) {
        TBitmap bitmap(side, side);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
}

void BM_FreshPictureQPainter(benchmark::State& state) {
    const int side = int(state.range(0));
    for (auto _ : state) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FreshPictureCairo(benchmark::State& state) {
    const int side = int(state.range(0));
    for (auto _ : state) {
        CairoPicture picture(side, side);
        cairo_surface_flush(picture.surface);
    }
}

BENCHMARK(BM_Redraw)->DenseRange(0, 2);
BENCHMARK(BM_RedrawQPainter)->DenseRange(0, 2);
BENCHMARK(BM_RedrawCairo)->DenseRange(0, 2);
BENCHMARK(BM_Stroke)->ArgsProduct({{1, 2, 3, 4}, {1}});
BENCHMARK(BM_StrokeQPainter)->ArgsProduct({{1, 2, 3, 4}, {1}});
BENCHMARK(BM_GrowthWidth)->RangeMultiplier(4)->Range(1, 256);
BENCHMARK(BM_GrowthWidthCairo)->RangeMultiplier(4)->Range(1, 256);
BENCHMARK(BM_GrowthWidthQPainter)->RangeMultiplier(4)->Range(1, 256);
BENCHMARK(BM_GrowthPicture)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096);
BENCHMARK(BM_GrowthPictureCairo)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096);
BENCHMARK(BM_GrowthPictureQPainter)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096);
BENCHMARK(BM_GrowthPoints)->Arg(3)->Arg(30)->Arg(300)->Arg(3000)->Arg(10000);
BENCHMARK(BM_GrowthPointsCairo)->Arg(3)->Arg(30)->Arg(300)->Arg(3000)->Arg(10000);
BENCHMARK(BM_GrowthPointsQPainter)->Arg(3)->Arg(30)->Arg(300)->Arg(3000)->Arg(10000);
BENCHMARK(BM_Zigzag)->ArgsProduct({{100, 1000, 10000}, {1024}})->ArgsProduct({{1000}, {1000, 2000, 2048, 4000, 4096}});
BENCHMARK(BM_ZigzagCairo)->ArgsProduct({{100, 1000, 10000}, {1024}})->ArgsProduct({{1000}, {1000, 2000, 2048, 4000, 4096}});
BENCHMARK(BM_RandomPoints)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Clear)->Arg(150)->Arg(1024);
BENCHMARK(BM_ClearQPainter)->Arg(150)->Arg(1024);
BENCHMARK(BM_FreshPicture)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048);
BENCHMARK(BM_FreshPictureQPainter)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048);
BENCHMARK(BM_FreshPictureCairo)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048);
BENCHMARK(BM_FillStar)->Arg(5)->Arg(501)->Arg(10001)->Arg(100001)->Arg(1000001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillStarCairo)->Arg(5)->Arg(501)->Arg(10001)->Arg(100001)->Unit(benchmark::kMillisecond);
// The peers take seconds on the larger cases (cairo 11 s on a star of
// 100 001 points, QPainter 1 s on a comb of 1 000 teeth) and far longer
// beyond, so they stop there.
BENCHMARK(BM_FillStarQPainter)->Arg(5)->Arg(501)->Arg(10001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillComb)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillCombCairo)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillCombQPainter)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration, to print ours / QPainter at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median stands for the run.
        for (const Run& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                perIteration[run.run_name.str()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        std::printf("\nours / QPainter and ours / cairo (CPU time):\n");
        for (int i = 0; i < 3; ++i) {
            ratio("redraw " + std::string(kChoices[i].name), "BM_Redraw/" + std::to_string(i),
                  "BM_RedrawQPainter/" + std::to_string(i));
            ratio("redraw " + std::string(kChoices[i].name) + " / cairo", "BM_Redraw/" + std::to_string(i),
                  "BM_RedrawCairo/" + std::to_string(i));
        }
        for (const auto& [name, time] : perIteration) {
            const auto cairo = name.find("Cairo/");
            const bool table = name.rfind("BM_Growth", 0) == 0 || name.rfind("BM_Fill", 0) == 0 ||
                               name.rfind("BM_FreshPicture", 0) == 0 || name.rfind("BM_Zigzag", 0) == 0;
            if (!table || cairo == std::string::npos) continue;
            const std::string ours = name.substr(0, cairo) + name.substr(cairo + 5);
            const std::string qpainter = name.substr(0, cairo) + "QPainter" + name.substr(cairo + 5);
            ratio(ours.substr(3) + " / cairo", ours, name);
            ratio(ours.substr(3) + " / QPainter", ours, qpainter);
        }
        for (const char* side : {"150", "1024"})
            ratio(std::string("clear ") + side + " / QPainter", std::string("BM_Clear/") + side,
                  std::string("BM_ClearQPainter/") + side);
        for (int s = 1; s <= 4; ++s)
            ratio("stroke " + std::to_string(s) + " (round_round)", "BM_Stroke/" + std::to_string(s) + "/1",
                  "BM_StrokeQPainter/" + std::to_string(s) + "/1");
    }

private:
    void ratio(const std::string& what, const std::string& ours, const std::string& peer) const {
        auto a = perIteration.find(ours), b = perIteration.find(peer);
        if (a == perIteration.end() || b == perIteration.end()) return;
        std::printf("  %-28s %.3f\n", what.c_str(), a->second / b->second);
    }
    std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
