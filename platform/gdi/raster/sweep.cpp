#include "gdi/raster/sweep.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace gdi {

namespace {

// A batch looks at this many strips before it judges whether covered
// pieces pay for the looking, and then goes on only where one in four of
// the pieces with pixels in them were covered.
constexpr std::size_t kTrialStrips = 8;

}  // namespace

// Piece by piece wins for a few pieces of a thin pen, and loses where
// pieces pile up, as on dense zigzags, whose covered pieces the sweep
// leaves out. Over 888 figures of widths 1 to 256 and 2 to 512 points it
// won up to width 32 at 16 pieces, and up to 256 pieces at widths of 8 or
// less (docs/performance.md); this bound keeps most of that. A retraced
// figure would paint its one band twice.
Painting paintingFor(std::size_t pieces, std::int64_t width, bool retraced) {
    const bool few = width <= 32 && std::int64_t(pieces) * width <= 1024;
    return few && !retraced ? Painting::AsBuilt : Painting::Swept;
}

void Sweep::reserve(std::int64_t width, std::int64_t height, std::size_t pieces) {
    pieces_.reserve(kBatch);
    firstRows_.reserve(kBatch);
    order_.reserve(kBatch);
    active_.reserve(kBatch);
    outer_.reserve(kBatch);
    solid_.reserve(kBatch);
    needed_.reserve(kBatch);
    covered_.reserve(kBatch);
    marks_.reserve(kStripRows, width);
    if (pieces > kBatch) painted_.reserve(width, height, kStripRows);
}

void Sweep::start(const SpanWriter& writer, Painting painting) {
    writer_ = writer;
    painting_ = painting;
    pieces_.clear(), firstRows_.clear();
    painted_.stop();
}

bool Sweep::covers(const Box& box) const {
    const BitmapView& bitmap = writer_->bitmap();
    const Box on{std::max<std::int64_t>(box.x0, 0), std::max<std::int64_t>(box.y0, 0),
                 std::min<std::int64_t>(box.x1, bitmap.width), std::min<std::int64_t>(box.y1, bitmap.height)};
    return on.x0 >= on.x1 || on.y0 >= on.y1 || painted_.covers(on);
}

template <class PieceRows>
void Sweep::take(PieceRows& rows) {
    if (rows.row() >= rows.endRow()) return;
    if (painting_ == Painting::AsBuilt) {
        DirectSpans direct(*writer_);
        return rows.emit(rows.endRow(), direct);
    }
    if (pieces_.size() == kBatch) paint(true);
    pieces_.emplace_back(rows);
    firstRows_.push_back(rows.row());
}

void Sweep::add(const Region& region) {
    const BitmapView& bitmap = writer_->bitmap();
    RegionRows rows(region, bitmap.width, bitmap.height);
    take(rows);
}

void Sweep::add(const Piece& piece) {
    DiscRows rows(piece, writer_->bitmap().width, writer_->bitmap().height);
    take(rows);
}

void Sweep::finish() { paint(false); }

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
        std::size_t j = n++;
        for (; j > 0 && columns[j - 1].lo > c.lo; --j) columns[j] = columns[j - 1], order[j] = order[j - 1];
        columns[j] = c, order[j] = i;
    }
    for (std::size_t k = 0; k < n;) {
        std::size_t next = k + 1;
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

// Each active piece's columns on the bitmap (its reach: all its pixels
// within the outer ones, the inner ones painted on every row); the union of
// the inner ones as solid runs, in order; and which pieces lie within a run.
void Sweep::findCovered(std::int64_t first, std::int64_t end) {
    const std::int64_t width = writer_->bitmap().width;
    auto onBitmap = [&](Columns c) { return Columns{std::max<std::int64_t>(c.lo, 0), std::min(c.hi, width)}; };
    outer_.clear(), solid_.clear(), covered_.clear();
    for (std::uint32_t i : active_) {
        const Reach r = std::visit([&](const auto& rows) { return rows.reach(first, end); }, pieces_[i]);
        outer_.push_back(onBitmap(r.outer));
        const Columns inner = onBitmap(r.inner);
        if (inner.lo < inner.hi) solid_.push_back(inner);
    }
    std::sort(solid_.begin(), solid_.end(), [](Columns a, Columns b) { return a.lo < b.lo; });
    std::size_t runs = 0;
    for (const Columns& c : solid_) {
        if (runs > 0 && c.lo <= solid_[runs - 1].hi) solid_[runs - 1].hi = std::max(solid_[runs - 1].hi, c.hi);
        else solid_[runs++] = c;
    }
    solid_.resize(runs);
    // A run must be painted as such only where it covers a piece: the rest
    // are painted by the pieces they come from.
    needed_.assign(runs, 0);
    std::size_t covered = 0, painting = 0;
    for (const Columns& c : outer_) {
        // The last run that starts at or left of the piece.
        auto run = std::upper_bound(solid_.begin(), solid_.end(), c.lo, [](std::int64_t x, Columns s) { return x < s.lo; });
        const bool empty = c.lo >= c.hi, inside = !empty && run != solid_.begin() && std::prev(run)->hi >= c.hi;
        if (inside) needed_[std::size_t(run - solid_.begin()) - 1] = 1;
        covered_.push_back(empty || inside);
        covered += inside, painting += !empty;
    }
    ++culledStrips_, culledPieces_ += painting, coveredPieces_ += covered;
}

void Sweep::paintMany(std::int64_t first, std::int64_t end, bool cull) {
    marks_.start(first, writer_->bitmap().width);
    if (cull) findCovered(first, end);
    for (std::size_t k = 0; k < active_.size(); ++k) {
        Rows& piece = pieces_[active_[k]];
        if (cull && covered_[k]) std::visit([&](auto& rows) { rows.skip(end); }, piece);
        else std::visit([&](auto& rows) { rows.emit(end, marks_); }, piece);
    }
    if (cull) {
        for (std::size_t k = 0; k < solid_.size(); ++k) {
            if (!needed_[k]) continue;
            StripMarks::Cursor row = marks_.at(first);
            for (std::int64_t y = first; y < end; ++y, row.next()) row.add(solid_[k].lo, solid_[k].hi);
        }
        // A whole block of rows: what it painted holds for the batches after.
        if (painted_.recording() && first % kStripRows == 0)
            for (const Columns& c : solid_) painted_.paint(first, c.lo, c.hi);
    }
    for (std::int64_t row = first; row < end; ++row) marks_.write(row, *writer_);
}

void Sweep::paint(bool more) {
    const std::size_t n = pieces_.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    // Pieces that start on one row keep the stroker's order, in which
    // neighbours mostly lie side by side: their spans then come in order.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return firstRows_[a] < firstRows_[b] || (firstRows_[a] == firstRows_[b] && a < b);
    });
    const BitmapView& bitmap = writer_->bitmap();
    // A batch that more follow keeps to whole blocks of rows and records
    // what they paint; the first such batch starts the record.
    if (more && !painted_.recording()) painted_.start(bitmap.width, bitmap.height);
    const bool aligned = painted_.recording();
    culledStrips_ = culledPieces_ = coveredPieces_ = 0;
    active_.clear();
    std::size_t next = 0;
    for (std::int64_t y = 0; next < n || !active_.empty();) {
        if (active_.empty()) {
            y = std::max(y, firstRows_[order_[next]]);
            if (aligned) y -= y % kStripRows;
        }
        const std::int64_t end = std::min<std::int64_t>(y + kStripRows, bitmap.height);
        for (; next < n && firstRows_[order_[next]] < end; ++next) active_.push_back(order_[next]);
        const bool many = active_.size() > StripSpans::kPieces;
        const bool looking = culledStrips_ < kTrialStrips || coveredPieces_ * 4 >= culledPieces_;
        if (looking && (many || aligned)) paintMany(y, end, true);
        else if (many) paintMany(y, end, false);
        else paintFew(y, end);
        std::erase_if(active_, [&](std::uint32_t i) {
            return std::visit([&](const auto& rows) { return rows.row() >= rows.endRow(); }, pieces_[i]);
        });
        y = end;
    }
    pieces_.clear(), firstRows_.clear();
}

}  // namespace gdi
