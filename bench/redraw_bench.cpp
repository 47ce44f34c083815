// The redraw and its strokes, against QPainter and cairo doing the same
// work, for each of the nine end cap and join choices, and the floor under
// it (its pixels written alone, redraw_floor.h); how a stroke's cost grows
// with the pen width, the picture size and the number of points; zigzags,
// random points and random short polylines; fills of stars and combs of up
// to 10^6 edges; clears and fresh pictures. The cases are in cases.h.
//
// Run: build/<dir>/bench/redraw_bench [--huge] [Google Benchmark's flags]
// It ends with a table of each of our cases against the peers' same case,
// CPU time of this thread, medians where there are repetitions. --huge
// adds 10^7 random points, ours alone (about 20 s an iteration).
#include "Unit1.h"
#include "cairo_peer.h"
#include "cases.h"
#include "qpainter_peer.h"
#include "redraw_floor.h"

#include "gdi/raster/polygon_fill.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace bench;

namespace {

// --- the redraw, and its pixels alone -----------------------------------------

std::unique_ptr<TForm1> formShowing(const Choice& c) {
    auto form = std::make_unique<TForm1>(nullptr);
    form->AfterConstruction();
    form->RadioGroup1->SetItemIndex(c.cap);
    form->RadioGroup2->SetItemIndex(c.join);
    return form;
}

void redraw(benchmark::State& state, const Choice& c) {
    auto form = formShowing(c);
    for (auto _ : state) {
        form->Button1Click(nullptr);
        benchmark::DoNotOptimize(form->Image2->Picture()->Bitmap()->Bits());
    }
}

void redrawQPainter(benchmark::State& state, const Choice& c) {
    for (auto _ : state) redrawWithQPainter(c.qtCap, c.qtJoin);
}

void redrawCairo(benchmark::State& state, const Choice& c) {
    for (auto _ : state) redrawWithCairo(c.gdiCap, c.gdiJoin);
}

// How many pixels of a peer's picture are not ours.
double differing(const std::uint32_t* ours, const std::vector<std::uint32_t>& theirs) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < theirs.size(); ++i) differ += ours[i] != theirs[i];
    return double(differ);
}

// "differ": the pixels where the replay's pictures are not the redraw's,
// which should be none.
void floorOf(benchmark::State& state, const Choice& c) {
    RedrawFloor floor(c);
    for (auto _ : state) {
        floor.replay();
        benchmark::DoNotOptimize(floor.picture(1).data());
    }
    auto form = formShowing(c);
    form->Button1Click(nullptr);
    state.counters["differ"] = differing(form->Image1->Picture()->Bitmap()->Bits(), floor.picture(0)) +
                               differing(form->Image2->Picture()->Bitmap()->Bits(), floor.picture(1));
    state.counters["pixels"] = double(floor.pixels());
}

// One stroke of the redraw, `stroke` numbered as the redraw does them, on a
// 150 x 150 white bitmap, with its own pen.
void BM_Stroke(benchmark::State& state) {
    const Choice& c = choice(int(state.range(1)));
    const int stroke = int(state.range(0));
    const Figure f = redrawStroke(stroke, c);
    std::vector<std::uint32_t> pixels(150 * 150, 0xFFFFFFFFu);
    HDC dc = CreateBitmapDC(pixels.data(), 150, 150);
    for (auto _ : state) {
        strokeWithGdi(dc, f, f.width == 1 ? kWhite : kGreen, stroke == 1);
        benchmark::DoNotOptimize(pixels.data());
    }
    DeleteDC(dc);
    state.SetLabel(c.name);
}

void BM_StrokeQPainter(benchmark::State& state) {
    const Choice& c = choice(int(state.range(1)));
    QImage image(150, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (auto _ : state) {
        strokeWithQPainter(painter, int(state.range(0)), c.qtCap, c.qtJoin);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(c.name);
}

// --- figures, ours and the peers' ----------------------------------------------

// Ours, once, on a fresh picture: for comparing what the peers draw.
std::vector<std::uint32_t> oursOnce(const std::vector<Figure>& figures) {
    const Figure& f = figures.front();
    std::vector<std::uint32_t> pixels(std::size_t(f.pictureWidth()) * f.side, 0xFFFFFFFFu);
    HDC dc = CreateBitmapDC(pixels.data(), f.pictureWidth(), f.side);
    for (const Figure& each : figures) strokeWithGdi(dc, each);
    DeleteDC(dc);
    return pixels;
}

std::vector<std::uint32_t> pixelsOf(const QImage& image) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        out.insert(out.end(), line, line + image.width());
    }
    return out;
}

// Where a peer's picture is compared with ours, and how large it is.
struct Picture {
    int width, height;
    const std::vector<std::uint32_t>* ours;  // none: not compared
};

// A peer timed drawing on one picture again and again; then "differ", the
// pixels where its drawing on a fresh picture, once, is not `ours`.
template <class Draw>
void timeCairo(benchmark::State& state, const Picture& p, Draw draw) {
    CairoPicture picture(p.width, p.height);
    for (auto _ : state) {
        draw(picture.cr);
        cairo_surface_flush(picture.surface);
    }
    if (!p.ours) return;
    CairoPicture once(p.width, p.height);
    draw(once.cr);
    state.counters["differ"] = differing(p.ours->data(), once.pixels());
}

template <class Draw>
void timeQPainter(benchmark::State& state, const Picture& p, Draw draw) {
    auto white = [&] {
        QImage image(p.width, p.height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    QImage image = white();
    for (auto _ : state) {
        draw(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (!p.ours) return;
    QImage once = white();
    draw(once);
    state.counters["differ"] = differing(p.ours->data(), pixelsOf(once));
}

QPolygon polygonOf(const std::vector<POINT>& points) {
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const POINT& p : points) polygon << QPoint(p.x, p.y);
    return polygon;
}

// Ours: the figures, one after another, on one picture, again and again.
void strokes(benchmark::State& state, const std::vector<Figure>& figures) {
    const Figure& f = figures.front();
    std::vector<std::uint32_t> pixels(std::size_t(f.pictureWidth()) * f.side, 0xFFFFFFFFu);
    HDC dc = CreateBitmapDC(pixels.data(), f.pictureWidth(), f.side);
    for (auto _ : state)
        for (const Figure& each : figures) strokeWithGdi(dc, each);
    DeleteDC(dc);
}

// cairo doing the same; compared with ours unless `compare` is false.
void strokesCairo(benchmark::State& state, const std::vector<Figure>& figures, bool compare = true) {
    const std::vector<std::uint32_t> ours = compare ? oursOnce(figures) : std::vector<std::uint32_t>();
    const Figure& f = figures.front();
    timeCairo(state, {f.pictureWidth(), f.side, compare ? &ours : nullptr}, [&](cairo_t* cr) {
        for (const Figure& each : figures)
            strokeWithCairo(cr, each.points, each.width, each.cap, each.join, each.closed, kGreen);
    });
}

// QPainter doing the same, aliased, its miter limit measured as ours.
void strokesQPainter(benchmark::State& state, const std::vector<Figure>& figures, bool compare = true) {
    const std::vector<std::uint32_t> ours = compare ? oursOnce(figures) : std::vector<std::uint32_t>();
    std::vector<QPolygon> polygons;
    for (const Figure& each : figures) polygons.push_back(polygonOf(each.points));
    const Figure& f = figures.front();
    timeQPainter(state, {f.pictureWidth(), f.side, compare ? &ours : nullptr}, [&](QImage& image) {
        QPainter painter(&image);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const Figure& each = figures[i];
            QPen pen(QColor(0x55, 0xAA, 0x00), each.width, Qt::SolidLine, qtCap(each.cap), qtJoin(each.join));
            pen.setMiterLimit(5);
            painter.setPen(pen);
            if (each.closed) painter.drawPolygon(polygons[i]);
            else painter.drawPolyline(polygons[i]);
        }
    });
}

void BM_GrowthWidth(benchmark::State& state) { strokes(state, {widthCase(int(state.range(0)))}); }
void BM_GrowthWidthCairo(benchmark::State& state) { strokesCairo(state, {widthCase(int(state.range(0)))}); }
void BM_GrowthWidthQPainter(benchmark::State& state) { strokesQPainter(state, {widthCase(int(state.range(0)))}); }
void BM_GrowthPicture(benchmark::State& state) { strokes(state, {pictureCase(int(state.range(0)))}); }
void BM_GrowthPictureCairo(benchmark::State& state) { strokesCairo(state, {pictureCase(int(state.range(0)))}); }
void BM_GrowthPictureQPainter(benchmark::State& state) { strokesQPainter(state, {pictureCase(int(state.range(0)))}); }
void BM_GrowthPoints(benchmark::State& state) { strokes(state, {pointsCase(int(state.range(0)))}); }
void BM_GrowthPointsCairo(benchmark::State& state) { strokesCairo(state, {pointsCase(int(state.range(0)))}); }
void BM_GrowthPointsQPainter(benchmark::State& state) { strokesQPainter(state, {pointsCase(int(state.range(0)))}); }

// The zigzag by its points and its picture's width.
void BM_Zigzag(benchmark::State& state) { strokes(state, {zigzagCase(int(state.range(0)), int(state.range(1)))}); }
void BM_ZigzagCairo(benchmark::State& state) {
    strokesCairo(state, {zigzagCase(int(state.range(0)), int(state.range(1)))});
}
void BM_ZigzagQPainter(benchmark::State& state) {
    strokesQPainter(state, {zigzagCase(int(state.range(0)), int(state.range(1)))});
}

// Random short polylines with a 4-pixel pen, all nine choices in turn.
void BM_RandomPolylines(benchmark::State& state) { strokes(state, randomPolylinesCase()); }
void BM_RandomPolylinesCairo(benchmark::State& state) { strokesCairo(state, randomPolylinesCase()); }
void BM_RandomPolylinesQPainter(benchmark::State& state) { strokesQPainter(state, randomPolylinesCase()); }

// 10^6 and more random points in a 150 x 150 picture, one polyline: most
// pieces lie where others have painted. With miter joins most turns are
// too sharp for the limit, and fall back to bevels. The peer's picture is
// not compared: drawing it once more would take as long as the timing.
struct RandomPoints {
    int count;
    int width;
    DWORD join;
    const char* joinName;

    std::string name(const char* peer) const {
        return std::string("BM_RandomPoints") + peer + "/" + std::to_string(count) + "/" + std::to_string(width) +
               "/" + joinName;
    }
    Figure figure() const { return randomPointsCase(count, width, join); }
};
// cairo takes more than a minute on a million points of a 16-pixel pen,
// so it is left out of these.
const RandomPoints kRandomPoints[] = {
    {1000000, 16, PS_JOIN_MITER, "miter"},
    {1000000, 16, PS_JOIN_ROUND, "round"},
    {1000000, 1, PS_JOIN_MITER, "miter"},
};
// With --huge only: ours alone, about 20 s an iteration.
const RandomPoints kHugeRandomPoints{10000000, 16, PS_JOIN_MITER, "miter"};

void registerRandomPoints(bool huge) {
    for (const RandomPoints& r : kRandomPoints) {
        benchmark::RegisterBenchmark(r.name("").c_str(), [r](benchmark::State& s) { strokes(s, {r.figure()}); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(r.name("QPainter").c_str(), [r](benchmark::State& s) {
            strokesQPainter(s, {r.figure()}, false);
        })->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    if (huge)
        benchmark::RegisterBenchmark(kHugeRandomPoints.name("").c_str(), [](benchmark::State& s) {
            strokes(s, {kHugeRandomPoints.figure()});
        })->Unit(benchmark::kMillisecond)->Iterations(1);
}

// --- clears, fills and fresh pictures ---------------------------------------------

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

void BM_ClearCairo(benchmark::State& state) {
    const int side = int(state.range(0));
    CairoPicture picture(side, side);
    for (auto _ : state) {
        picture.clear();
        cairo_surface_flush(picture.surface);
    }
}

// The polygon filled in green, as Polygon does with a hollow pen.
void fillGreen(gdi::PolygonFiller& filler, const std::vector<POINT>& points, const gdi::BitmapView& bitmap) {
    filler.prepare(points, bitmap);
    filler.paint(gdi::SpanWriter(bitmap, 0xFF55AA00u));
}

std::vector<std::uint32_t> oursFilled(const std::vector<POINT>& points) {
    std::vector<std::uint32_t> pixels(kFillSide * kFillSide, 0xFFFFFFFFu);
    gdi::PolygonFiller filler;
    fillGreen(filler, points, gdi::BitmapView{pixels.data(), kFillSide, kFillSide});
    return pixels;
}

void fill(benchmark::State& state, const std::vector<POINT>& points) {
    std::vector<std::uint32_t> pixels(kFillSide * kFillSide, 0xFFFFFFFFu);
    gdi::PolygonFiller filler;
    const gdi::BitmapView bitmap{pixels.data(), kFillSide, kFillSide};
    for (auto _ : state) {
        fillGreen(filler, points, bitmap);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void fillCairo(benchmark::State& state, const std::vector<POINT>& points) {
    const std::vector<std::uint32_t> ours = oursFilled(points);
    timeCairo(state, {kFillSide, kFillSide, &ours}, [&](cairo_t* cr) { fillWithCairo(cr, points, kGreen); });
}

// QPainter samples pixel centres too, so the fill is moved as cairo's is.
void fillQPainter(benchmark::State& state, const std::vector<POINT>& points) {
    const std::vector<std::uint32_t> ours = oursFilled(points);
    const QPolygon polygon = polygonOf(points);
    timeQPainter(state, {kFillSide, kFillSide, &ours}, [&](QImage& image) {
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

// The redraw and its floor under the choices' names: BM_Redraw/flat_bevel.
void registerRedraws() {
    using Case = void (*)(benchmark::State&, const Choice&);
    const std::pair<const char*, Case> cases[] = {{"BM_Redraw/", redraw},
                                                  {"BM_RedrawQPainter/", redrawQPainter},
                                                  {"BM_RedrawCairo/", redrawCairo},
                                                  {"BM_Floor/", floorOf}};
    for (const auto& [prefix, run] : cases)
        for (int i = 0; i < kChoiceCount; ++i)
            benchmark::RegisterBenchmark((prefix + choice(i).name).c_str(), run, choice(i));
}

constexpr int kRoundRound = 3 * 1 + 2;

BENCHMARK(BM_Stroke)->ArgsProduct({{1, 2, 3, 4}, {kRoundRound}});
BENCHMARK(BM_StrokeQPainter)->ArgsProduct({{1, 2, 3, 4}, {kRoundRound}});
BENCHMARK(BM_GrowthWidth)->RangeMultiplier(4)->Range(1, 256);
BENCHMARK(BM_GrowthWidthCairo)->RangeMultiplier(4)->Range(1, 256);
BENCHMARK(BM_GrowthWidthQPainter)->RangeMultiplier(4)->Range(1, 256);
BENCHMARK(BM_GrowthPicture)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096);
BENCHMARK(BM_GrowthPictureCairo)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096);
BENCHMARK(BM_GrowthPictureQPainter)->Arg(150)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096);
BENCHMARK(BM_GrowthPoints)->Arg(3)->Arg(30)->Arg(300)->Arg(3000)->Arg(10000);
BENCHMARK(BM_GrowthPointsCairo)->Arg(3)->Arg(30)->Arg(300)->Arg(3000)->Arg(10000);
BENCHMARK(BM_GrowthPointsQPainter)->Arg(3)->Arg(30)->Arg(300)->Arg(3000)->Arg(10000);
BENCHMARK(BM_Zigzag)
    ->ArgsProduct({{10, 100, 1000, 10000}, {1024}})
    ->ArgsProduct({{1000}, {1000, 1100, 2000, 2048, 4000, 4096}});
BENCHMARK(BM_ZigzagCairo)
    ->ArgsProduct({{10, 100, 1000, 10000}, {1024}})
    ->ArgsProduct({{1000}, {1000, 1100, 2000, 2048, 4000, 4096}});
// QPainter takes 0.1 s on 300 points, 6.5 s on 3 000 (and draws them
// wrong, 160 000 pixels apart from ours), so it stops at 1 000 points
// and one width.
BENCHMARK(BM_ZigzagQPainter)->ArgsProduct({{10, 100, 1000}, {1024}});
BENCHMARK(BM_RandomPolylines);
BENCHMARK(BM_RandomPolylinesCairo);
BENCHMARK(BM_RandomPolylinesQPainter);
BENCHMARK(BM_Clear)->Arg(150)->Arg(1024);
BENCHMARK(BM_ClearQPainter)->Arg(150)->Arg(1024);
BENCHMARK(BM_ClearCairo)->Arg(150)->Arg(1024);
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

// Keeps each case's CPU time per iteration, in seconds, and prints at the
// end every case of ours beside the peers' case of the same name: BM_Zigzag
// beside BM_ZigzagQPainter and BM_ZigzagCairo; the floor beside the
// redraws.
class PeerReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median stands for the case.
        for (const Run& run : runs) {
            if (!run.aggregate_name.empty() && run.aggregate_name != "median") continue;
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            seconds_[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printTable() const {
        if (seconds_.empty()) return;
        std::printf("\n%-36s %12s %12s %12s %9s %9s\n", "case (CPU time)", "ours", "QPainter", "cairo", "/QPainter",
                    "/cairo");
        for (const auto& [name, seconds] : seconds_) {
            const std::size_t slash = name.find('/');
            const std::string base = name.substr(0, slash), rest = slash == std::string::npos ? "" : name.substr(slash);
            if (peer(base)) continue;
            // The floor stands beside the peers' redraws.
            const std::string peerBase = base == "BM_Floor" ? "BM_Redraw" : base;
            row(name, seconds, time(peerBase + "QPainter" + rest), time(peerBase + "Cairo" + rest));
        }
        std::printf("\nthe floor / our redraw:\n");
        for (int i = 0; i < kChoiceCount; ++i) {
            const double floor = time("BM_Floor/" + choice(i).name), ours = time("BM_Redraw/" + choice(i).name);
            if (floor > 0 && ours > 0) std::printf("  %-14s %.3f\n", choice(i).name.c_str(), floor / ours);
        }
    }

private:
    static bool peer(const std::string& base) {
        auto endsWith = [&](const char* end) {
            const std::size_t n = std::strlen(end);
            return base.size() > n && base.compare(base.size() - n, n, end) == 0;
        };
        return endsWith("QPainter") || endsWith("Cairo");
    }
    static std::string shown(double seconds) {
        char text[32];
        if (seconds >= 1) std::snprintf(text, sizeof text, "%.2f s", seconds);
        else if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
        return text;
    }
    // Seconds per iteration, or 0 for a case not run.
    double time(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }
    static void row(const std::string& what, double ours, double qpainter, double cairo) {
        auto ratio = [&](double theirs) {
            char text[32] = "-";
            if (theirs > 0) std::snprintf(text, sizeof text, "%.3f", ours / theirs);
            return std::string(text);
        };
        auto peerTime = [&](double theirs) { return theirs > 0 ? shown(theirs) : std::string("-"); };
        std::printf("%-36s %12s %12s %12s %9s %9s\n", what.c_str(), shown(ours).c_str(), peerTime(qpainter).c_str(),
                    peerTime(cairo).c_str(), ratio(qpainter).c_str(), ratio(cairo).c_str());
    }
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    bool huge = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--huge") != 0) {
            std::fprintf(stderr, "redraw_bench: unknown argument %s (--huge, or Google Benchmark's flags)\n", argv[i]);
            return 2;
        }
        huge = true;
    }
    registerRedraws();
    registerRandomPoints(huge);
    PeerReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}
