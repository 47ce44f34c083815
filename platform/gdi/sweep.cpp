/*
 * Collects the pieces of a figure as row steppers and paints them in strips of rows, top to
 * bottom. The calls go reserve, start, any number of add, then finish; add reads the bitmap's size
 * through the writer that start stored. Both add overloads end in keep, which paints early when a
 * batch is full. Within paint, each strip goes to paintFew or paintMany by the number of active
 * pieces, and both move the pieces' steppers on to the strip's end.
 */
#include "sweep.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace gdi {

// No list outgrows kBatch, because keep paints before it would add one more; so later pushes stay
// within this capacity.
void Sweep::reserve(std::int64_t width) {
    pieces_.reserve(kBatch);
    firstRows_.reserve(kBatch);
    order_.reserve(kBatch);
    active_.reserve(kBatch);
    marks_.reserve(kStripRows, width);
}

void Sweep::start(const SpanWriter& writer) {
    writer_ = writer;
    pieces_.clear(), firstRows_.clear();
}

template <class Piece>
void Sweep::keep(const Piece& rows) {
    // A piece without rows is dropped here, so it takes no place in the batch.
    if (rows.row() >= rows.endRow()) return;
    if (pieces_.size() == kBatch) paint();
    pieces_.emplace_back(rows);
    firstRows_.push_back(rows.row());
}

void Sweep::add(const Region& region) {
    const BitmapView& bitmap = writer_->bitmap();
    keep(RegionRows(region, bitmap.width, bitmap.height));
}

void Sweep::add(const Piece& piece) {
    const BitmapView& bitmap = writer_->bitmap();
    keep(DiscRows(piece, bitmap.height));
}

void Sweep::finish() { paint(); }

// The pieces in order of the columns they reach: a piece whose columns
// meet no other's is written straight from its spans, and every run of
// pieces whose columns meet is merged.
void Sweep::paintFew(std::int64_t first, std::int64_t end) {
    const std::int64_t width = writer_->bitmap().width;
    DirectSpans direct(*writer_);
    std::array<Columns, StripSpans::kPieces> columns;
    std::array<std::uint32_t, StripSpans::kPieces> order;
    std::size_t n = 0;
    for (std::uint32_t i : active_) {
        Columns c = std::visit([&](const auto& rows) { return rows.columns(first, end); }, pieces_[i]);
        c.lo = std::max<std::int64_t>(c.lo, 0), c.hi = std::min(c.hi, width);
        if (c.lo >= c.hi) {  // nothing here, but it may step through the rows
            std::visit([&](auto& rows) { rows.emit(end, direct); }, pieces_[i]);
            continue;
        }
        // Insertion sort by left column. The arrays cannot overflow: paint comes here only with at
        // most kPieces active.
        std::size_t j = n++;
        for (; j > 0 && columns[j - 1].lo > c.lo; --j) columns[j] = columns[j - 1], order[j] = order[j - 1];
        columns[j] = c, order[j] = i;
    }
    for (std::size_t k = 0; k < n;) {
        std::size_t next = k + 1;
        // Ends are exclusive, so columns 0-5 and 5-9 stay separate, while 0-5, 3-9 and 8-12 form
        // one run: the second piece moves reach from 5 to 9, past 8.
        for (std::int64_t reach = columns[k].hi; next < n && columns[next].lo < reach; ++next)
            reach = std::max(reach, columns[next].hi);
        if (next == k + 1) {
            std::visit([&](auto& rows) { rows.emit(end, direct); }, pieces_[order[k]]);
        } else {
            spans_.start(first, end, width);
            for (; k < next; ++k) {
                spans_.startPiece();
                std::visit([&](auto& rows) { rows.emit(end, spans_); }, pieces_[order[k]]);
            }
            spans_.write(*writer_);
        }
        k = next;
    }
}

void Sweep::paintMany(std::int64_t first, std::int64_t end) {
    marks_.start(first, writer_->bitmap().width);
    for (std::uint32_t i : active_) std::visit([&](auto& rows) { rows.emit(end, marks_); }, pieces_[i]);
    for (std::int64_t row = first; row < end; ++row) marks_.write(row, *writer_);
}

void Sweep::paint() {
    const std::size_t n = pieces_.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    // Pieces that start on one row keep the stroker's order, in which
    // neighbours mostly lie side by side: their spans then come in order.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return firstRows_[a] < firstRows_[b] || (firstRows_[a] == firstRows_[b] && a < b);
    });
    const std::int64_t height = writer_->bitmap().height;
    active_.clear();
    std::size_t next = 0;
    for (std::int64_t y = 0; next < n || !active_.empty();) {
        // With nothing active, the rows up to the next piece are skipped.
        if (active_.empty()) y = std::max(y, firstRows_[order_[next]]);
        const std::int64_t end = std::min(y + kStripRows, height);
        // Pieces that start partway down the strip join it too.
        for (; next < n && firstRows_[order_[next]] < end; ++next) active_.push_back(order_[next]);
        if (active_.size() <= StripSpans::kPieces) paintFew(y, end);
        else paintMany(y, end);
        // This relies on emit having advanced row(): a piece with rows left stays for the next
        // strip.
        std::erase_if(active_, [&](std::uint32_t i) {
            return std::visit([&](const auto& rows) { return rows.row() >= rows.endRow(); }, pieces_[i]);
        });
        y = end;
    }
    pieces_.clear(), firstRows_.clear();
}

}  // namespace gdi
