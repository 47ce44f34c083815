#include "gdi/api/handle_table.h"

#include <limits>

namespace gdi {

static_assert(sizeof(std::uintptr_t) >= 8, "handles pack a slot and a generation into 64 bits");

namespace {
constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
}

HandleTable& HandleTable::instance() {
    // Never destroyed: bitmaps and canvases may be released by destructors
    // that run at exit, in any order, and every one of them needs the table.
    static HandleTable* const table = new HandleTable();
    return *table;
}

HandleTable::HandleTable() {
    auto stock = [&](Kind kind, decltype(Slot::object) object) {
        void* handle = insert(kind, std::move(object));
        slots_[slotOf(handle)].stock = true;
        return handle;
    };
    whiteBrush_ = stock(Kind::Brush, Brush{false, pixelFromColor(RGB(255, 255, 255))});
    nullBrush_ = stock(Kind::Brush, Brush{true, 0});
    blackPen_ = stock(Kind::Pen, Pen{false, {}, pixelFromColor(RGB(0, 0, 0))});
}

void* HandleTable::handleOf(std::uint32_t slot) const {
    std::uintptr_t value = (std::uintptr_t(slots_[slot].generation) << 32) | (std::uintptr_t(slot) + 1);
    return reinterpret_cast<void*>(value);
}

std::uint32_t HandleTable::slotOf(const void* handle) const {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    std::uintptr_t index = value & 0xFFFFFFFFu;
    if (index == 0 || index > slots_.size()) return kNoSlot;
    std::uint32_t slot = std::uint32_t(index - 1);
    return slots_[slot].generation == std::uint32_t(value >> 32) ? slot : kNoSlot;
}

void* HandleTable::insert(Kind kind, decltype(Slot::object) object) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.kind = kind;
    s.object = std::move(object);
    return handleOf(slot);
}

void* HandleTable::add(Pen pen) { return insert(Kind::Pen, pen); }
void* HandleTable::add(Brush brush) { return insert(Kind::Brush, brush); }
void* HandleTable::add(std::unique_ptr<DeviceContext> dc) { return insert(Kind::DC, std::move(dc)); }

HandleTable::Slot* HandleTable::live(const void* handle, Kind kind) {
    std::uint32_t slot = slotOf(handle);
    if (slot == kNoSlot) return nullptr;
    Slot& s = slots_[slot];
    return (s.kind == kind && !s.deleted) ? &s : nullptr;
}

Pen* HandleTable::pen(const void* handle) {
    Slot* s = live(handle, Kind::Pen);
    return s ? &std::get<Pen>(s->object) : nullptr;
}
Brush* HandleTable::brush(const void* handle) {
    Slot* s = live(handle, Kind::Brush);
    return s ? &std::get<Brush>(s->object) : nullptr;
}
DeviceContext* HandleTable::dc(const void* handle) {
    Slot* s = live(handle, Kind::DC);
    return s ? std::get<std::unique_ptr<DeviceContext>>(s->object).get() : nullptr;
}
Kind HandleTable::kindOf(const void* handle) {
    std::uint32_t slot = slotOf(handle);
    return (slot == kNoSlot || slots_[slot].deleted) ? Kind::Free : slots_[slot].kind;
}

void* HandleTable::stockObject(int which) const {
    switch (which) {
        case WHITE_BRUSH: return whiteBrush_;
        case NULL_BRUSH: return nullBrush_;
        case BLACK_PEN: return blackPen_;
        default: return nullptr;
    }
}

void HandleTable::release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (--s.selections == 0 && s.deleted) free(slot);
}

void HandleTable::free(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.object = std::monostate{};
    s.kind = Kind::Free;
    s.deleted = false;
    // Generation 0 never appears in a handle, so a wrapped slot skips it.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(slot);
}

bool HandleTable::remove(const void* handle) {
    std::uint32_t slot = slotOf(handle);
    if (slot == kNoSlot) return false;
    Slot& s = slots_[slot];
    if ((s.kind != Kind::Pen && s.kind != Kind::Brush) || s.deleted) return false;
    if (s.stock) return true;  // deleting a stock object is harmless and does nothing
    if (s.selections > 0) {
        s.deleted = true;
    } else {
        free(slot);
    }
    return true;
}

bool HandleTable::removeDC(const void* handle) {
    DeviceContext* dc = this->dc(handle);
    if (!dc) return false;
    std::uint32_t pen = dc->penSlot, brush = dc->brushSlot;
    free(slotOf(handle));  // destroys the DC object
    release(pen);
    release(brush);
    return true;
}

GdiObjectCounts HandleTable::counts() const {
    GdiObjectCounts c{0, 0, 0};
    for (const Slot& s : slots_) {
        if (s.stock) continue;
        if (s.kind == Kind::Pen) ++c.pens;
        if (s.kind == Kind::Brush) ++c.brushes;
        if (s.kind == Kind::DC) ++c.dcs;
    }
    return c;
}

}  // namespace gdi
