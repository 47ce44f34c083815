// Raster stage: paints all the pieces of a figure together, in row order,
// each pixel once; or, for a figure of a few thin pieces, each piece as it
// comes.
//
// The drawing of a stroke, from the figure to the pixels:
//
//   Stroker          the figure and the pen -> pieces: a band along every
//                    segment, a join at every corner, a cap at each end
//                    (stroker.h). Each piece is convex and exact: lines
//                    with integer coefficients and one square root, a
//                    bevel's chord, or a disc (region.h).
//   RegionRows,      each piece -> its spans, row after row from its top,
//   DiscRows         clipped to the bitmap as it enters, stepped by integer
//                    DDAs in one loop (region_rows.h, disc_rows.h,
//                    step_rows.h) into the sink the sweep gives it; what
//                    the sweep asks of either is SweptPiece, below.
//   Sweep            the pieces -> strips of rows, top to bottom: each
//                    piece is made in place in the list of its kind, joins
//                    its kind's active ones at its first row, and leaves
//                    them when done; every active piece adds its spans of
//                    the strip.
//   StripSpans       each row's spans -> their union, as runs, left to
//                    right (strip_spans.h, strip_marks.h).
//   SpanWriter       the runs -> pixels, each written once (span_writer.h).
//
// A figure of a few thin pieces is painted piece by piece instead, each
// piece's rows straight to the SpanWriter (Painting::AsBuilt, paintingFor):
// where pieces overlap a pixel is written once for each, in one colour.
//
// A polygon's fill takes its own road to the same SpanWriter: its edges
// are scan-converted together in row order (polygon_fill.h).
//
// All working space is reserved before a figure's first pixel is written,
// so a figure is drawn whole or, when memory runs out, not at all; painting
// piece by piece needs none. A figure of very many pieces is swept in
// batches of kBatch, in the order the stroker makes them: the space stays
// bounded, and a swept pixel is written at most once per batch.
//
// The figure is painted in one colour, so a piece whose pixels are all
// painted anyway changes nothing, and is left out:
//   - in a strip of many pieces, the columns each piece paints on every
//     row of the strip are painted as solid runs, and a piece that adds
//     nothing to them is moved past the strip unpainted;
//   - a batch that more batches follow keeps its strips to whole blocks of
//     rows, and records their solid runs (painted_blocks.h); the stroker
//     asks before it builds a piece whether its box (piece_box.h) lies in
//     them, and drops it if so.
// A batch whose first strips find few such pieces stops looking, so that
// figures with little overlap pay next to nothing.
#pragma once

#include "gdi/raster/bevel_chord.h"
#include "gdi/raster/disc_rows.h"
#include "gdi/raster/painted_blocks.h"
#include "gdi/stroke/piece_box.h"
#include "gdi/stroke/region.h"
#include "gdi/raster/region_rows.h"
#include "gdi/raster/span_writer.h"
#include "gdi/raster/strip_marks.h"
#include "gdi/raster/strip_spans.h"

#include <climits>
#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace gdi {

// What the sweep asks of a piece of either kind, a line piece (RegionRows)
// or a disc piece (DiscRows), on the bitmap it was made for:
//   row()                the next row it has to emit;
//   done()               whether it has none left;
//   columns(first, end)  columns from which rows [first, end) have no
//                        pixels on the left, and to which none on the
//                        right: good for telling which pieces may meet;
//   reach(first, end)    the outer columns that hold every pixel of those
//                        rows, and the inner ones painted on every row;
//   emit(to, sink)       the spans of rows row() to `to` - 1, to a sink of
//                        stepRows (step_rows.h), leaving it at row `to`;
//   skip(to)             the same with no spans.
template <class P>
concept SweptPiece = requires(P piece, const P& seen, std::int64_t y, StripSpans& spans, StripMarks& marks,
                              DirectSpans& direct) {
    { seen.row() } -> std::same_as<std::int64_t>;
    { seen.done() } -> std::same_as<bool>;
    { seen.columns(y, y) } -> std::same_as<Columns>;
    { seen.reach(y, y) } -> std::same_as<Reach>;
    piece.emit(y, spans), piece.emit(y, marks), piece.emit(y, direct), piece.skip(y);
};

// How the pieces of a figure reach the pixels (see the top of this file).
enum class Painting { Swept, AsBuilt };

// The cheaper way for a figure of up to `pieces` pieces of a pen `width`
// wide, `retraced` or not (Stroker::retraced).
Painting paintingFor(std::size_t pieces, std::int64_t width, bool retraced);

class Sweep {
public:
    static constexpr std::size_t kBatch = 2048;

    // Working space for figures of up to `pieces` pieces on bitmaps up to
    // `width` by `height`; the only call that allocates, it keeps what it has.
    void reserve(std::int64_t width, std::int64_t height, std::size_t pieces);

    // Starts a figure drawn by `writer`, on a bitmap reserve() was told of,
    // painted as `painting` says.
    void start(const SpanWriter& writer, Painting painting = Painting::Swept);
    // Whether a piece within `box` would add no pixel: it lies off the
    // bitmap, or where the figure's earlier batches painted every pixel.
    bool covers(const Box& box) const;
    void add(const Region& region);
    void add(const Piece& piece);
    // Paints what the figure has left.
    void finish();

private:
    static constexpr std::int64_t kNoRow = INT64_MAX;
    // The batch's pieces of one kind, made in place in the stroker's
    // order; their order by first row, and those of the strip.
    template <SweptPiece P>
    struct Kind {
        std::vector<P> pieces;
        std::vector<std::uint32_t> order, active;
        std::size_t entered = 0;  // of order, those that became active

        void reserve() { pieces.reserve(kBatch), order.reserve(kBatch), active.reserve(kBatch); }
        void clear() { pieces.clear(), active.clear(), entered = 0; }
        // Keeps the piece made of `from`, if it has rows.
        template <class... From>
        bool keep(const From&... from) {
            if (!pieces.emplace_back(from...).done()) return true;
            pieces.pop_back();
            return false;
        }
        void sort();
        // Where the next piece to become active starts; kNoRow past the last.
        std::int64_t nextRow() const { return entered < order.size() ? pieces[order[entered]].row() : kNoRow; }
        // Makes those that start before row `end` active; leave() makes
        // those done inactive.
        void enter(std::int64_t end) {
            for (; entered < order.size() && pieces[order[entered]].row() < end; ++entered)
                active.push_back(order[entered]);
        }
        void leave() { std::erase_if(active, [&](std::uint32_t i) { return pieces[i].done(); }); }
    };
    template <SweptPiece P>
    void paintNow(P&& rows);
    // Paints a batch when it is full: the next piece starts the next.
    void makeRoom();
    // Calls work(piece, k) for each active piece, k counting them, the
    // lines first; and for the k-th.
    template <class Work>
    void forEachActive(Work work);
    template <class Work>
    void withActive(std::size_t k, Work work);
    std::size_t activeCount() const { return lines_.active.size() + discs_.active.size(); }
    // Rows [first, end) of the active pieces, a few of them or more; with
    // `cull`, the solid runs painted and the pieces within them left out.
    void paintFew(std::int64_t first, std::int64_t end);
    void paintMany(std::int64_t first, std::int64_t end, bool cull);
    // The solid runs of the active pieces on rows [first, end), put in
    // order and joined, and whether each piece lies within one of them.
    void findCovered(std::int64_t first, std::int64_t end);
    void paint(bool more);

    std::optional<SpanWriter> writer_;
    Painting painting_ = Painting::Swept;
    Kind<RegionRows> lines_;
    Kind<DiscRows> discs_;
    // The chords of the few line pieces that have one, which point to
    // them: reserve() makes room for a batch's, so they never move.
    std::vector<Chord> chords_;
    // In a strip: each active piece's columns, whether they lie within
    // the solid runs, and those runs.
    std::vector<Columns> outer_;
    std::vector<std::uint8_t> covered_;
    std::vector<Columns> solid_;
    std::vector<std::uint8_t> needed_;  // of each run, whether it covers a piece
    StripSpans spans_;  // for a few pieces that meet
    StripMarks marks_;  // for strips of more
    PaintedBlocks painted_;
    // Of the active pieces, those whose outer columns were not found.
    std::vector<std::size_t> unfound_;
    // The strips looked at in this batch, their pieces with pixels there
    // and how many of those were covered.
    std::size_t culledStrips_ = 0, culledPieces_ = 0, coveredPieces_ = 0;
};

}  // namespace gdi
