// The second peer: cairo, aliased (CAIRO_ANTIALIAS_NONE), moved by half a
// pixel so that it samples the points the drawing layer's pixels stand for
// (pixel (x, y) is the point (x, y); cairo samples pixel centres).
#pragma once

#include "gdi/gdi.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

// A white RGB24 surface of the given size, and its context set up as above.
struct CairoPicture {
    CairoPicture(int width, int height);
    ~CairoPicture();
    CairoPicture(const CairoPicture&) = delete;
    CairoPicture& operator=(const CairoPicture&) = delete;

    void clear();
    // The pixels as 0xFFRRGGBB, the drawing layer's words.
    std::vector<std::uint32_t> pixels();

    cairo_surface_t* surface;
    cairo_t* cr;
};

// Strokes the figure with a pen of the given width, cap and join (PS_*
// flags) and colour; fills it first (even-odd) when `fill` is set.
void strokeWithCairo(cairo_t* cr, const std::vector<POINT>& points, double width, DWORD cap, DWORD join,
                     bool closed, COLORREF color, bool fill = false, COLORREF fillColor = 0xFFFFFF);

// Fills the figure (even-odd) without an outline.
void fillWithCairo(cairo_t* cr, const std::vector<POINT>& points, COLORREF color);

// The whole redraw: two fresh 150 x 150 pictures, two strokes each.
void redrawWithCairo(DWORD cap, DWORD join);
