#include "gdi/stroke/piece_box.h"

#include "gdi/exact/exact_division.h"
#include "gdi/exact/float_error.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace gdi {

namespace {

// Beyond any bitmap: offsets further out than this are as good as endless.
constexpr double kFar = 0x1p40;

// The offsets of a piece's corners from its whole-pixel anchor along one
// axis, and how far floating point may have put them off (float_error.h).
struct Extent {
    double lo, hi, error;
};

Extent extentOf(std::initializer_list<double> offsets, double error) {
    return {std::min(offsets), std::max(offsets), error};
}

// How far the offsets below can be off, for a magnitude at least that of
// each offset's terms. A unit component dx / sqrt(dx^2 + dy^2) takes 4
// roundings (dx and dy are exact as doubles; the squares, their sum, the
// root and the quotient), its product with the half width h 5, a corner's
// offset, a sum of such terms and whole numbers, 6. The least offset less
// its error, and the largest plus its, bracket the exact ones.
double errorOf(double magnitude) { return roundingError<6>(magnitude); }

// The whole pixels of [anchor + lo - error, anchor + hi + error].
void round(std::int64_t anchor, const Extent& e, std::int64_t& first, std::int64_t& end) {
    const double lo = std::clamp(e.lo - e.error, -kFar, kFar), hi = std::clamp(e.hi + e.error, -kFar, kFar);
    first = anchor + ceilOf(lo);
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
    const double ax = h * u.x, ay = h * u.y, error = errorOf(2 * h);
    return boxOf(p, extentOf({-nx, nx, ax - nx, ax + nx}, error), extentOf({-ny, ny, ay - ny, ay + ny}, error));
}

// The triangle of p, p + h o1 and p + h o2.
Box bevelBox(POINT p, Unit o1, Unit o2, std::int64_t width) {
    const double h = double(width) / 2, error = errorOf(h);
    return boxOf(p, extentOf({0, h * o1.x, h * o2.x}, error), extentOf({0, h * o1.y, h * o2.y}, error));
}

// The bevel's triangle and the tip h (o1 + o2) / (1 + o1.o2). The divisor
// takes 11 roundings (9 for each product of unit components, the sum, the
// 1 added), of magnitude at most 2, and each sum o1 + o2 takes 5, of
// magnitude at most 2; the tip is their quotient (float_error.h). A divisor
// that may be zero or less leaves no bound.
Box miterBox(POINT p, Unit o1, Unit o2, std::int64_t width) {
    const double h = double(width) / 2;
    const Rough<> divisor = rough<11>(1 + (o1.x * o2.x + o1.y * o2.y), 2.0);
    auto tip = [&](double sum) { return quotient(times(rough<5>(sum, 2.0), h), divisor); };
    const std::optional<Rough<>> x = tip(o1.x + o2.x), y = tip(o1.y + o2.y);
    if (!x || !y) return {-std::int64_t(kFar), -std::int64_t(kFar), std::int64_t(kFar), std::int64_t(kFar)};
    const double error = std::max({errorOf(h), x->error, y->error});
    return boxOf(p, extentOf({0, h * o1.x, h * o2.x, x->value}, error),
                 extentOf({0, h * o1.y, h * o2.y, y->value}, error));
}

// A disc's chords hold the offsets -d/2 to (d+1)/2 - 1 across, and its
// rows the same down (disc_rows.h).
Box discBox(POINT p, std::int64_t diameter) {
    return {p.x - diameter / 2, p.y - diameter / 2, p.x + (diameter + 1) / 2, p.y + (diameter + 1) / 2};
}

}  // namespace gdi
