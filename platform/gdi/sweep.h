// Paints all the pieces of a figure together, in row order, each pixel
// once.
//
// The drawing of a stroke, from the figure to the pixels:
//
//   Stroker          the figure and the pen -> pieces: a band along every
//                    segment, a join at every corner, a cap at each end
//                    (stroker.h). Each piece is convex and exact: lines
//                    with integer coefficients and one square root, a
//                    bevel's chord, or a disc (region.h, stroke_pieces.h).
//   RegionRows,      each piece -> its spans, row after row from its top,
//   DiscRows         stepped by integer DDAs (region_rows.h, disc_rows.h).
//   Sweep            the pieces -> strips of rows, top to bottom: a piece
//                    joins the active list at its first row and leaves
//                    after its last; every active piece adds its spans of
//                    the strip.
//   StripSpans       each row's spans -> their union, as runs, left to
//                    right (strip_spans.h, strip_marks.h).
//   SpanWriter       the runs -> pixels, each written once (span_writer.h).
//
// A polygon's fill takes its own road to the same SpanWriter: its edges
// are scan-converted together in row order (polygon_fill.h).
//
// All working space is reserved before a figure's first pixel is written,
// so a figure is drawn whole or, when memory runs out, not at all. A
// figure of very many pieces is swept in batches of kBatch, in the order
// the stroker makes them: the space stays bounded, and a pixel is written
// at most once per batch.
#pragma once

#include "disc_rows.h"
#include "region.h"
#include "region_rows.h"
#include "span_writer.h"
#include "strip_marks.h"
#include "strip_spans.h"
#include "stroke_pieces.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace gdi {

class Sweep {
public:
    static constexpr std::size_t kBatch = 2048;
    static constexpr std::int64_t kStripRows = StripSpans::kRows;

    // Working space for bitmaps up to `width` wide. The only call that
    // allocates; it keeps what it has.
    void reserve(std::int64_t width);

    // Starts a figure drawn by `writer`, on a bitmap reserve() was told of.
    void start(const SpanWriter& writer);
    void add(const Region& region);
    void add(const Piece& piece);
    // Paints what the figure has left.
    void finish();

private:
    using Rows = std::variant<RegionRows, DiscRows>;
    template <class Piece>
    void keep(const Piece& rows);
    // Rows [first, end) of the active pieces, a few of them or more.
    void paintFew(std::int64_t first, std::int64_t end);
    void paintMany(std::int64_t first, std::int64_t end);
    void paint();

    std::optional<SpanWriter> writer_;
    std::vector<Rows> pieces_;
    std::vector<std::int64_t> firstRows_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> active_;
    StripSpans spans_;  // for a few pieces that meet
    StripMarks marks_;  // for strips of more
};

}  // namespace gdi
