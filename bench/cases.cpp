/*
 * Builds the inputs the benchmarks share: pen choices, figures and bare point lists, plus the
 * routine that strokes a figure through GDI calls. Figures are plain values computed from their
 * arguments, and the random ones start from a fixed seed on each call, so repeated calls return
 * identical points. A Choice gives the same cap and join in GDI and Qt terms, and a Figure carries
 * the GDI flags on to the stroke.
 */
#include "cases.h"

#include <cmath>

namespace bench {

namespace {

struct Group {
    const char* name;
    DWORD gdi;
};
const Group kCaps[] = {{"flat", PS_ENDCAP_FLAT}, {"round", PS_ENDCAP_ROUND}, {"square", PS_ENDCAP_SQUARE}};
const Group kJoins[] = {{"bevel", PS_JOIN_BEVEL}, {"miter", PS_JOIN_MITER}, {"round", PS_JOIN_ROUND}};

std::vector<Choice> allChoices() {
    std::vector<Choice> all;
    for (int cap = 0; cap < 3; ++cap)
        for (int join = 0; join < 3; ++join)
            all.push_back({std::string(kCaps[cap].name) + "_" + kJoins[join].name, cap, join, kCaps[cap].gdi,
                           kJoins[join].gdi, qtCap(kCaps[cap].gdi), qtJoin(kJoins[join].gdi)});
    return all;
}

// A small generator of its own, so that every peer gets the same points.
class Random {
public:
    explicit Random(std::uint32_t seed) : seed_(seed) {}
    // The state wraps modulo 2^32. The result comes from its upper 24 bits, since the low bits of
    // such a generator repeat with short periods.
    LONG below(std::uint32_t n) { return seed_ = seed_ * 1664525u + 1013904223u, LONG((seed_ >> 8) % n); }

private:
    std::uint32_t seed_;
};

}  // namespace

const Choice& choice(int index) {
    // Built once and never changed, so the references and pointers handed out stay valid; at()
    // throws for an index outside 0 to 8.
    static const std::vector<Choice> all = allChoices();
    return all.at(std::size_t(index));
}

const Choice* choiceNamed(std::string_view name) {
    for (int i = 0; i < kChoiceCount; ++i)
        if (choice(i).name == name) return &choice(i);
    return nullptr;
}

Qt::PenCapStyle qtCap(DWORD gdiCap) {
    return gdiCap == PS_ENDCAP_FLAT ? Qt::FlatCap : gdiCap == PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap;
}

Qt::PenJoinStyle qtJoin(DWORD gdiJoin) {
    return gdiJoin == PS_JOIN_BEVEL ? Qt::BevelJoin : gdiJoin == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin;
}

const std::vector<POINT>& triangle() {
    static const std::vector<POINT> points{{80, 30}, {130, 130}, {30, 130}};
    return points;
}

Figure redrawStroke(int stroke, const Choice& c) {
    const bool thick = stroke == 1 || stroke == 3;
    return {150, triangle(), thick ? 16 : 1, stroke != 3, 0, c.gdiCap, c.gdiJoin};
}

Figure widthCase(int width) { return {600, {{300, 120}, {500, 520}, {100, 520}}, width, true}; }

Figure pictureCase(int size) {
    // Integer division truncates: at size 512 the apex (80, 30) lands on (273, 102) and the pen is
    // 54 wide.
    auto at = [&](int x, int y) { return POINT{x * size / 150, y * size / 150}; };
    return {size, {at(80, 30), at(130, 130), at(30, 130)}, 16 * size / 150, true};
}

Figure pointsCase(int count) {
    Figure f{1024, {}, 16, false};
    // With count 3 the points are (12, 800), (345, 200) and (678, 800).
    for (int i = 0; i < count; ++i) f.points.push_back({12 + 1000 * i / count, i % 2 ? 200 : 800});
    return f;
}

Figure zigzagCase(int count, int wide) {
    Figure f = pointsCase(count);
    f.wide = wide;
    return f;
}

Figure randomPointsCase(int count, int width, DWORD join) {
    Figure f{150, {}, width, false, 0, PS_ENDCAP_ROUND, join};
    Random random(12345);
    f.points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const LONG x = random.below(150);
        f.points.push_back({x, random.below(150)});
    }
    return f;
}

std::vector<Figure> randomPolylinesCase() {
    constexpr int kCount = 200, kPoints = 8, kSide = 256;
    Random random(4242);
    std::vector<Figure> figures;
    for (int i = 0; i < kCount; ++i) {
        const Choice& c = choice(i % kChoiceCount);
        Figure f{kSide, {}, 4, false, 0, c.gdiCap, c.gdiJoin};
        for (int k = 0; k < kPoints; ++k) {
            const LONG x = random.below(kSide);
            f.points.push_back({x, random.below(kSide)});
        }
        figures.push_back(f);
    }
    return figures;
}

std::vector<POINT> starOf(int n) {
    std::vector<POINT> star;
    for (int i = 0; i < n; ++i) {
        // Steps (n - 1) / 2 places round the circle: n = 5 visits 0, 2, 4, 1, 3. An odd n reaches
        // every place once. The product needs 64 bits, as n = 100001 takes it to about 5 * 10^9.
        const double angle = 2 * 3.141592653589793 * double((std::int64_t(i) * ((n - 1) / 2)) % n) / n;
        star.push_back({LONG(512 + 500 * std::cos(angle)), LONG(512 + 500 * std::sin(angle))});
    }
    return star;
}

std::vector<POINT> combOf(int n) {
    std::vector<POINT> comb;
    for (int i = 0; i < n; ++i) comb.push_back({LONG(12 + std::int64_t(1000) * i / n), i % 2 ? 100 : 900});
    // Two corners below the teeth let the closing edge run up the left side, from (12, 1000) to
    // (12, 900).
    comb.push_back({1012, 1000});
    comb.push_back({12, 1000});
    return comb;
}

void strokeWithGdi(HDC dc, const Figure& f, COLORREF color, bool fillWhite) {
    LOGBRUSH brush{BS_SOLID, color, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | f.cap | f.join, DWORD(f.width), &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(fillWhite ? WHITE_BRUSH : NULL_BRUSH));
    if (f.closed) Polygon(dc, f.points.data(), int(f.points.size()));
    else Polyline(dc, f.points.data(), int(f.points.size()));
    // The pen has to be out of the DC before it is deleted. The stock brush stays selected and
    // needs no deletion.
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace bench
