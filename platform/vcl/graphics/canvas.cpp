/*
 * Converts points to the platform's type, draws them with the pen and brush selected in the device
 * context, then reports the change.
 */
#include "vcl/graphics/canvas.h"

TCanvas::TCanvas(HDC dc) : dc_(dc), pen_(dc), brush_(dc) {}

const std::vector<POINT>& TCanvas::toPoints(std::span<const TPoint> points) {
    // The returned reference is to this shared buffer, so its contents hold only until the next
    // drawing call.
    points_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) points_[i] = {points[i].X, points[i].Y};
    return points_;
}

// Like the platform, fewer than two points draw nothing and are no error.
void TCanvas::Polygon(std::span<const TPoint> points) {
    const auto& p = toPoints(points);
    ::Polygon(dc_, p.data(), int(p.size()));
    changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    const auto& p = toPoints(points);
    ::Polyline(dc_, p.data(), int(p.size()));
    changed();
}

void TCanvas::changed() const {
    if (onChange_) onChange_();
}
