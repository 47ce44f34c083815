// The brush of a canvas: what the inside of a polygon is filled with.
#pragma once

#include "vcl/graphics/types.h"

enum class TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
    // Starts solid white.
    explicit TBrush(HDC dc);
    ~TBrush();
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

private:
    void realize(TBrushStyle style, TColor color);

    HDC dc_;
    TBrushStyle style_ = TBrushStyle::bsSolid;
    TColor color_ = clWhite;
    HBRUSH owned_ = nullptr;  // the brush made for a colour no stock brush has
};
