// The cases the benchmarks draw, the same for us and for each peer: the
// nine end cap and join choices of the redraw, and the figures of the
// growth, zigzag, random, polyline and fill cases.
#pragma once

#include "gdi/gdi.h"

#include <Qt>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr COLORREF kGreen = 0x00AA55;
inline constexpr COLORREF kWhite = 0xFFFFFF;

// An end cap and join pair, with its item in each of the window's groups.
struct Choice {
    std::string name;  // "flat_bevel"
    int cap;           // item of the end cap group: flat, round, square
    int join;          // item of the join group: bevel, miter, round
    DWORD gdiCap;
    DWORD gdiJoin;
    Qt::PenCapStyle qtCap;
    Qt::PenJoinStyle qtJoin;
};

// All nine, in the groups' order: choice 3 * cap + join.
inline constexpr int kChoiceCount = 9;
const Choice& choice(int index);
// The choice of that name, or nullptr.
const Choice* choiceNamed(std::string_view name);

Qt::PenCapStyle qtCap(DWORD gdiCap);
Qt::PenJoinStyle qtJoin(DWORD gdiJoin);

// A stroke on a white picture, `side` pixels high and square unless `wide`
// is given.
struct Figure {
    int side;
    std::vector<POINT> points;
    int width;
    bool closed;
    int wide = 0;
    DWORD cap = PS_ENDCAP_ROUND;
    DWORD join = PS_JOIN_MITER;

    int pictureWidth() const { return wide ? wide : side; }
};

// The program's triangle, in its 150 x 150 pictures.
const std::vector<POINT>& triangle();
// Stroke 1 to 4 of the redraw: the thick closed triangle, the thin one on
// it, the thick open triangle, the thin closed one on that.
Figure redrawStroke(int stroke, const Choice& c);

// The redraw's thick triangle with pens 1 to 256 wide, on a 600 x 600 picture.
Figure widthCase(int width);
// The triangle scaled with the picture, 150 to 4096 pixels square.
Figure pictureCase(int size);
// A zigzag polyline of `count` points across a 1024 x 1024 picture.
Figure pointsCase(int count);
// The same zigzag on a picture 1 024 high and `wide` wide.
Figure zigzagCase(int count, int wide);
// `count` random points in a 150 x 150 picture, one polyline.
Figure randomPointsCase(int count, int width, DWORD join);
// Short random polylines with a 4-pixel pen on one 256 x 256 picture,
// through all nine choices in turn.
std::vector<Figure> randomPolylinesCase();

// Fills on 1024 x 1024: a star polygon of n points, each joined to the one
// nearly opposite (every edge crosses most others), and a comb of n teeth
// (many edges in every row, none crossing).
inline constexpr int kFillSide = 1024;
std::vector<POINT> starOf(int n);
std::vector<POINT> combOf(int n);

// Ours: the figure with a pen of its own in `color`; a closed one filled
// white first when `fillWhite` is set.
void strokeWithGdi(HDC dc, const Figure& f, COLORREF color = kGreen, bool fillWhite = false);

}  // namespace bench
