#include "gdi/api/handle_table.h"

#include <utility>

namespace gdi {

static_assert(sizeof(std::uintptr_t) >= 8, "handles pack a slot and a generation into 64 bits");

HandleTable& HandleTable::instance() {
    // Never destroyed: bitmaps and canvases may be released by destructors
    // that run at exit, in any order, and every one of them needs the table.
    static HandleTable* const table = new HandleTable();
    return *table;
}

HandleTable::HandleTable() {
    auto stock = [&](decltype(Slot::object) object) {
        void* handle = insert(object);
        slotOf(handle)->stock = true;
        return handle;
    };
    stock_[WHITE_BRUSH] = stock(Brush{false, pixelFromColor(RGB(255, 255, 255))});
    stock_[NULL_BRUSH] = stock(Brush{true, 0});
    stock_[BLACK_PEN] = stock(Pen{false, {}, pixelFromColor(RGB(0, 0, 0))});
}

void* HandleTable::insert(decltype(Slot::object) object) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Room for every slot on the free list, so that freeing one never
        // allocates: deleting must not fail for want of memory.
        if (freeSlots_.capacity() <= slots_.size()) freeSlots_.reserve(2 * slots_.size() + 8);
        slot = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    return reinterpret_cast<void*>((std::uintptr_t(slots_[slot].generation) << 32) | (std::uintptr_t(slot) + 1));
}

void* HandleTable::add(const BitmapView& bitmap) {
    void* dc = insert(DeviceContext{bitmap, stock_[BLACK_PEN], stock_[WHITE_BRUSH]});
    ++slotOf(stock_[BLACK_PEN])->selections, ++slotOf(stock_[WHITE_BRUSH])->selections;
    return dc;
}

HandleTable::Slot* HandleTable::slotOf(void* handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    const std::uintptr_t index = value & 0xFFFFFFFFu;
    if (index == 0 || index > slots_.size()) return nullptr;
    Slot& s = slots_[index - 1];
    return s.generation == std::uint32_t(value >> 32) ? &s : nullptr;
}

HandleTable::Slot* HandleTable::penOrBrush(void* handle) {
    return find<Pen>(handle) || find<Brush>(handle) ? slotOf(handle) : nullptr;
}

void* HandleTable::select(DeviceContext& dc, void* handle) {
    Slot* s = penOrBrush(handle);
    if (!s) return nullptr;
    ++s->selections;
    void* previous = std::exchange(std::holds_alternative<Pen>(s->object) ? dc.pen : dc.brush, handle);
    release(previous);  // may free a deleted object: its handle is then stale
    return previous;
}

void HandleTable::release(void* handle) {
    Slot& s = *slotOf(handle);
    if (--s.selections == 0 && s.deleted) free(s);
}

void HandleTable::free(Slot& s) {
    s.object = std::monostate{};
    s.deleted = false;
    // Generation 0 never appears in a handle, so a wrapped slot skips it.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(std::uint32_t(&s - slots_.data()));
}

bool HandleTable::remove(void* handle) {
    Slot* s = penOrBrush(handle);
    if (!s) return false;
    if (s->stock) return true;  // deleting a stock object is harmless and does nothing
    if (s->selections > 0) s->deleted = true;
    else free(*s);
    return true;
}

bool HandleTable::removeDC(void* handle) {
    const DeviceContext* dc = find<DeviceContext>(handle);
    if (!dc) return false;
    void *pen = dc->pen, *brush = dc->brush;
    free(*slotOf(handle));  // destroys the DC
    release(pen);
    release(brush);
    return true;
}

GdiObjectCounts HandleTable::counts() const {
    GdiObjectCounts c{0, 0, 0};
    for (const Slot& s : slots_) {
        if (s.stock) continue;
        c.pens += std::holds_alternative<Pen>(s.object);
        c.brushes += std::holds_alternative<Brush>(s.object);
        c.dcs += std::holds_alternative<DeviceContext>(s.object);
    }
    return c;
}

}  // namespace gdi
