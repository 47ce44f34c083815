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

// Pieces that start on one row keep the stroker's order, in which
// neighbours mostly lie side by side: their spans then come in order.
template <SweptPiece P>
void Sweep::Kind<P>::sort() {
    order.resize(pieces.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::int64_t rowA = pieces[a].row(), rowB = pieces[b].row();
        return rowA < rowB || (rowA == rowB && a < b);
    });
}

void Sweep::reserve(std::int64_t width, std::int64_t height, std::size_t pieces) {
    lines_.reserve(), discs_.reserve();
    chords_.reserve(kBatch);
    outer_.reserve(kBatch);
    solid_.reserve(kBatch);
    needed_.reserve(kBatch);
    covered_.reserve(kBatch);
    unfound_.reserve(kBatch);
    marks_.reserve(kTallStripRows, width);
    if (pieces > kBatch) painted_.reserve(width, height, kStripRows);
}

void Sweep::start(const SpanWriter& writer, Painting painting) {
    writer_ = writer;
    painting_ = painting;
    lines_.clear(), discs_.clear(), chords_.clear();
    painted_.stop();
}

bool Sweep::covers(const Box& box) const {
    const BitmapView& bitmap = writer_->bitmap();
    const Box on{std::max<std::int64_t>(box.x0, 0), std::max<std::int64_t>(box.y0, 0),
                 std::min<std::int64_t>(box.x1, bitmap.width), std::min<std::int64_t>(box.y1, bitmap.height)};
    return on.x0 >= on.x1 || on.y0 >= on.y1 || painted_.covers(on);
}

template <SweptPiece P>
void Sweep::paintNow(P&& rows) {
    DirectSpans direct(*writer_);
    rows.emit(writer_->bitmap().height, direct);
}

void Sweep::makeRoom() {
    if (lines_.pieces.size() + discs_.pieces.size() == kBatch) paint(true);
}

void Sweep::add(const Region& region) {
    const BitmapView& bitmap = writer_->bitmap();
    if (painting_ == Painting::AsBuilt) {
        if (!region.chord) return paintNow(RegionRows(region, nullptr, bitmap.width, bitmap.height));
        const Chord chord(*region.chord);
        return paintNow(RegionRows(region, &chord, bitmap.width, bitmap.height));
    }
    makeRoom();
    const Chord* chord = region.chord ? &chords_.emplace_back(*region.chord) : nullptr;
    if (!lines_.keep(region, chord, bitmap.width, bitmap.height) && chord) chords_.pop_back();
}

void Sweep::add(const Piece& piece) {
    const BitmapView& bitmap = writer_->bitmap();
    if (painting_ == Painting::AsBuilt) return paintNow(DiscRows(piece, bitmap.width, bitmap.height));
    makeRoom();
    discs_.keep(piece, bitmap.width, bitmap.height);
}

void Sweep::finish() { paint(false); }

template <class Work>
void Sweep::forEachActive(Work work) {
    std::size_t k = 0;
    for (std::uint32_t i : lines_.active) work(lines_.pieces[i], k++);
    for (std::uint32_t i : discs_.active) work(discs_.pieces[i], k++);
}

template <class Work>
void Sweep::withActive(std::size_t k, Work work) {
    const std::size_t lines = lines_.active.size();
    if (k < lines) work(lines_.pieces[lines_.active[k]]);
    else work(discs_.pieces[discs_.active[k - lines]]);
}

// The pieces in order of the columns they reach: a piece whose columns
// meet no other's is written straight from its spans, and every run of
// pieces whose columns meet is merged.
void Sweep::paintFew(std::int64_t first, std::int64_t end) {
    const std::int64_t width = writer_->bitmap().width;
    DirectSpans direct(*writer_);
    std::array<Columns, StripSpans::kPieces> columns;
    std::array<std::size_t, StripSpans::kPieces> order;  // of the active pieces
    std::size_t n = 0;
    forEachActive([&](auto& piece, std::size_t k) {
        Columns c = piece.columns(first, end);
        c.lo = std::max<std::int64_t>(c.lo, 0), c.hi = std::min(c.hi, width);
        if (c.lo >= c.hi) return piece.emit(end, direct);  // nothing here, but it may step through the rows
        std::size_t j = n++;
        for (; j > 0 && columns[j - 1].lo > c.lo; --j) columns[j] = columns[j - 1], order[j] = order[j - 1];
        columns[j] = c, order[j] = k;
    });
    for (std::size_t k = 0; k < n;) {
        std::size_t next = k + 1;
        for (std::int64_t reach = columns[k].hi; next < n && columns[next].lo < reach; ++next)
            reach = std::max(reach, columns[next].hi);
        if (next == k + 1) {
            withActive(order[k], [&](auto& piece) { piece.emit(end, direct); });
        } else {
            spans_.start(first, end);
            for (; k < next; ++k) withActive(order[k], [&](auto& piece) { piece.emit(end, spans_); });
            spans_.write(*writer_);
        }
        k = next;
    }
}

void Sweep::findCovered(std::int64_t first, std::int64_t end) {
    const std::int64_t width = writer_->bitmap().width;
    auto onBitmap = [&](Columns c) { return Columns{std::max<std::int64_t>(c.lo, 0), std::min(c.hi, width)}; };
    outer_.clear(), solid_.clear(), covered_.clear(), unfound_.clear();
    forEachActive([&](const auto& piece, std::size_t k) {
        const Reach r = piece.reach(first, end);
        if (!r.found) unfound_.push_back(k);
        outer_.push_back(onBitmap(r.outer));
        const Columns inner = onBitmap(r.inner);
        if (inner.lo < inner.hi) solid_.push_back(inner);
    });
    std::sort(solid_.begin(), solid_.end(), [](Columns a, Columns b) { return a.lo < b.lo; });
    std::size_t runs = 0;
    for (const Columns& c : solid_) {
        if (runs > 0 && c.lo <= solid_[runs - 1].hi) solid_[runs - 1].hi = std::max(solid_[runs - 1].hi, c.hi);
        else solid_[runs++] = c;
    }
    solid_.resize(runs);
    // Outer columns left unfound are sought where some run may cover them.
    for (std::size_t k : unfound_)
        if (runs > 0) withActive(k, [&](const auto& piece) { outer_[k] = onBitmap(piece.columns(first, end)); });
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
    marks_.start(first, end, writer_->bitmap().width);
    if (cull) findCovered(first, end);
    forEachActive([&](auto& piece, std::size_t k) {
        if (cull && covered_[k]) piece.skip(end);
        else piece.emit(end, marks_);
    });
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
    marks_.write(*writer_);
}

void Sweep::paint(bool more) {
    lines_.sort(), discs_.sort();
    const BitmapView& bitmap = writer_->bitmap();
    // The first batch that more follow starts the record (sweep.h).
    if (more && !painted_.recording()) painted_.start(bitmap.width, bitmap.height);
    const bool aligned = painted_.recording();
    culledStrips_ = culledPieces_ = coveredPieces_ = 0;
    for (std::int64_t y = 0;;) {
        if (activeCount() == 0) {
            const std::int64_t next = std::min(lines_.nextRow(), discs_.nextRow());
            if (next == kNoRow) break;
            y = std::max(y, next);
            if (aligned) y -= y % kStripRows;
        }
        // A strip costs each of its pieces a look, however tall it is (its
        // reach, whether it is covered, which pieces meet, a step past it
        // or its spans): taller strips share it out over more rows.
        const std::int64_t end = std::min<std::int64_t>(y + (aligned ? kStripRows : kTallStripRows), bitmap.height);
        lines_.enter(end), discs_.enter(end);
        const bool many = activeCount() > StripSpans::kPieces;
        const bool looking = culledStrips_ < kTrialStrips || coveredPieces_ * 4 >= culledPieces_;
        if (looking && (many || aligned)) paintMany(y, end, true);
        else if (many) paintMany(y, end, false);
        else paintFew(y, end);
        lines_.leave(), discs_.leave();
        y = end;
    }
    lines_.clear(), discs_.clear(), chords_.clear();
}

}  // namespace gdi
