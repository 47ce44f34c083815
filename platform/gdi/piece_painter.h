// Scan-converts stroke pieces, one by one, into horizontal spans.
//
// Every piece is painted whole in the pen's one opaque colour. Where pieces
// overlap, the same pixels are written again with the same value, so what
// shows is exactly their union: overlaps can neither cancel out nor show.
#pragma once

#include "bitmap_view.h"
#include "region.h"
#include "stroke_pieces.h"

#include <cstdint>

namespace gdi {

class PiecePainter {
public:
    PiecePainter(const BitmapView& bitmap, std::uint32_t pixel) : bitmap_(bitmap), pixel_(pixel) {}

    // Paints the piece's pixels that lie on the bitmap.
    void paint(const Piece& piece) const;
    void paint(const Region& region) const;

private:
    void paintDisc(const Piece& piece) const;

    BitmapView bitmap_;
    std::uint32_t pixel_;
};

}  // namespace gdi
