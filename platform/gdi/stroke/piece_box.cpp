#include "gdi/stroke/piece_box.h"

#include "gdi/exact/exact_division.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace gdi {

namespace {

// Beyond any bitmap: offsets further out than this are as good as endless.
constexpr double kFar = 0x1p40;

// The offsets of a piece's corners from its whole-pixel anchor along one
// axis, and how far floating point may have put them off.
struct Extent {
    double lo, hi, error;
};

Extent extentOf(std::initializer_list<double> offsets, double error) {
    return {std::min(offsets), std::max(offsets), error};
}

// How far the offsets below can be off. A unit direction is within 3u of
// its value (u = 2^-53: the squares and their sum are within 2u, so their
// root within 1.5u, and the division rounds once),
// its product with the half width h within 4u of its size, and a corner's
// offset is a sum of up to three such terms and whole numbers, which
// rounds once more: off by under 8u of M = h + |dx| + |dy|. Widening by
// 2^-44 M, 2^6 times that, also covers the widening's own rounding.
double errorOf(double magnitude) { return 0x1p-44 * (magnitude + 1); }

// The whole pixels of [anchor + lo - error, anchor + hi + error].
void round(std::int64_t anchor, const Extent& e, std::int64_t& first, std::int64_t& end) {
    const double lo = std::clamp(e.lo - e.error, -kFar, kFar), hi = std::clamp(e.hi + e.error, -kFar, kFar);
    first = anchor - floorOf(-lo);  // the ceiling of lo
    end = anchor + floorOf(hi) + 1;
}

Box boxOf(POINT p, const Extent& x, const Extent& y) {
    Box box{};
    round(p.x, x, box.x0, box.x1);
    round(p.y, y, box.y0, box.y1);
    return box;
}

}  // namespace

// Corners from ± h n and (dx, dy) ± h n, with the normal n = (-u.y, u.x).
Box bandBox(POINT from, std::int64_t dx, std::int64_t dy, Unit u, std::int64_t width) {
    const double h = double(width) / 2, nx = h * std::fabs(u.y), ny = h * std::fabs(u.x);
    const double error = errorOf(h + std::fabs(double(dx)) + std::fabs(double(dy)));
    return boxOf(from, extentOf({-nx, double(dx) + nx, nx, double(dx) - nx}, error),
                 extentOf({-ny, double(dy) + ny, ny, double(dy) - ny}, error));
}

// Corners at ± h n and h u ± h n.
Box squareCapBox(POINT p, Unit u, std::int64_t width) {
    const double h = double(width) / 2, nx = h * std::fabs(u.y), ny = h * std::fabs(u.x);
    const double ax = h * u.x, ay = h * u.y, error = errorOf(h);
    return boxOf(p, extentOf({-nx, nx, ax - nx, ax + nx}, error), extentOf({-ny, ny, ay - ny, ay + ny}, error));
}

// The triangle of p, p + h o1 and p + h o2.
Box bevelBox(POINT p, Unit o1, Unit o2, std::int64_t width) {
    const double h = double(width) / 2, error = errorOf(h);
    return boxOf(p, extentOf({0, h * o1.x, h * o2.x}, error), extentOf({0, h * o1.y, h * o2.y}, error));
}

// The bevel's triangle and the tip h (o1 + o2) / (1 + o1.o2). The dot
// product is off by at most 8u (each unit component by 3u, each product by
// 7u of its size, the sum of sizes at most 1, and the sum rounds), and
// 1 + o1.o2 rounds once more, so the exact divisor lies within 2^-48 of
// the computed one; each sum o1 + o2 within 2^-49. The tip's range is
// taken over the ends of both, where a quotient is largest and smallest:
// a sum times the reciprocal of either end of the divisor, each of which
// rounds, as the products do, within the error. A divisor that may be zero
// or less leaves no bound.
Box miterBox(POINT p, Unit o1, Unit o2, std::int64_t width) {
    const double h = double(width) / 2;
    const double divisor = 1 + (o1.x * o2.x + o1.y * o2.y), least = divisor - 0x1p-48;
    if (!(least > 0)) return {-std::int64_t(kFar), -std::int64_t(kFar), std::int64_t(kFar), std::int64_t(kFar)};
    const double most = h / least, fewest = h / (divisor + 0x1p-48);  // h over the divisor's ends
    auto tip = [&](double sum) {
        const double a = (sum - 0x1p-49) * most, b = (sum - 0x1p-49) * fewest;
        const double c = (sum + 0x1p-49) * most, d = (sum + 0x1p-49) * fewest;
        return std::pair{std::min({a, b, c, d}), std::max({a, b, c, d})};
    };
    const auto [xLo, xHi] = tip(o1.x + o2.x);
    const auto [yLo, yHi] = tip(o1.y + o2.y);
    const double error = errorOf(h + std::max({std::fabs(xLo), std::fabs(xHi), std::fabs(yLo), std::fabs(yHi)}));
    return boxOf(p, extentOf({0, h * o1.x, h * o2.x, xLo, xHi}, error),
                 extentOf({0, h * o1.y, h * o2.y, yLo, yHi}, error));
}

// A disc's chords hold the offsets -d/2 to (d+1)/2 - 1 across, and its
// rows the same down (disc_rows.h).
Box discBox(POINT p, std::int64_t diameter) {
    return {p.x - diameter / 2, p.y - diameter / 2, p.x + (diameter + 1) / 2, p.y + (diameter + 1) / 2};
}

// 2 |x - p.x| <= width, and so for y.
Box squareBox(POINT p, std::int64_t width) {
    return {p.x - width / 2, p.y - width / 2, p.x + width / 2 + 1, p.y + width / 2 + 1};
}

}  // namespace gdi
