// A drawing surface: a device context with its pen and brush.
#pragma once

#include "vcl/graphics/brush.h"
#include "vcl/graphics/pen.h"
#include "vcl/graphics/types.h"

#include <functional>
#include <span>
#include <vector>

class TCanvas {
public:
    // Draws through `dc`, which stays its owner's.
    explicit TCanvas(HDC dc);

    HDC Handle() const { return dc_; }
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

    // The closed figure through `points`, filled with the brush and outlined
    // with the pen.
    void Polygon(std::span<const TPoint> points);
    // The open figure through `points`, drawn with the pen.
    void Polyline(std::span<const TPoint> points);

    // Called after every drawing call, so that whoever shows the pixels can
    // show them anew.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    const std::vector<POINT>& toPoints(std::span<const TPoint> points);
    void changed() const;

    HDC dc_;
    TPen pen_;
    TBrush brush_;
    std::vector<POINT> points_;  // reused by every call
    std::function<void()> onChange_;
};
