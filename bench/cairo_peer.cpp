/*
 * Draws figures given as integer points into cairo image surfaces and reads them back as 32-bit
 * words that can be compared directly with other pictures. A CairoPicture owns the surface and its
 * context, while the stroke and fill functions borrow only the context. Each of them starts a new
 * path, sets its own colours and uses the path up, so the order of calls matters only for what
 * ends up on top.
 */
#include "cairo_peer.h"

namespace {

// COLORREF keeps red in its low byte: 0x00AA55 becomes red 0x55 / 255 = 0.333, green 0.667, blue
// 0.
void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

void trace(cairo_t* cr, const std::vector<POINT>& points, bool closed) {
    cairo_new_path(cr);
    // Without a current point cairo_line_to acts as a move, so the first point starts the path.
    for (const POINT& p : points) cairo_line_to(cr, p.x, p.y);
    if (closed) cairo_close_path(cr);
}

}  // namespace

CairoPicture::CairoPicture(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr(cairo_create(surface)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, 0.5, 0.5);
    clear();
}

CairoPicture::~CairoPicture() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void CairoPicture::clear() {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
}

std::vector<std::uint32_t> CairoPicture::pixels() {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> out;
    // Rows are stride bytes apart, which may exceed width * 4. RGB24 leaves the top byte
    // undefined, so it is forced to 0xFF.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(0xFF000000u | *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    return out;
}

void strokeWithCairo(cairo_t* cr, const std::vector<POINT>& points, double width, DWORD cap, DWORD join,
                     bool closed, COLORREF color, bool fill, COLORREF fillColor) {
    trace(cr, points, closed);
    if (fill) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, fillColor);
        // The path must survive the fill, because the stroke below follows it.
        cairo_fill_preserve(cr);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                           : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, join == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                            : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                    : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, 10);  // measured as the drawing layer measures it
    setColor(cr, color);
    cairo_stroke(cr);
}

void fillWithCairo(cairo_t* cr, const std::vector<POINT>& points, COLORREF color) {
    trace(cr, points, true);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, color);
    cairo_fill(cr);
}

void redrawWithCairo(DWORD cap, DWORD join) {
    static const std::vector<POINT> triangle{{80, 30}, {130, 130}, {30, 130}};
    for (int picture = 0; picture < 2; ++picture) {
        CairoPicture p(150, 150);
        strokeWithCairo(p.cr, triangle, 16, cap, join, picture == 0, 0x00AA55, picture == 0);
        strokeWithCairo(p.cr, triangle, 1, cap, join, true, 0xFFFFFF);
    }
}
