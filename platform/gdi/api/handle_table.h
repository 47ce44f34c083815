// Drawing calls: what the handles stand for, pens, brushes and device
// contexts, and the table behind every handle.
//
// A handle encodes a slot index and its generation, bumped when the slot is
// freed: every handle to the old object then fails its lookup for good.
#pragma once

#include "gdi/gdi.h"
#include "gdi/raster/span_writer.h"
#include "gdi/stroke/stroker.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <variant>
#include <vector>

namespace gdi {

struct Pen {
    bool geometric;
    GeometricPen shape;  // for geometric pens
    std::uint32_t pixel;
};

struct Brush {
    bool hollow;
    std::uint32_t pixel;
};

// A device context holds the handles of its selections: one deleted keeps
// its slot, so its handle's generation, until the DC lets go of it.
struct DeviceContext {
    BitmapView bitmap;
    void* pen;
    void* brush;
    double miterLimit = 10.0;
};

class HandleTable {
public:
    // The one table of the process, with its stock objects.
    static HandleTable& instance();

    // Every call below must hold this lock, for no longer than a lookup:
    // drawing copies what it needs and paints without it.
    std::mutex& mutex() { return mutex_; }

    void* add(const Pen& pen) { return insert(pen); }
    void* add(const Brush& brush) { return insert(brush); }
    void* add(const BitmapView& bitmap);  // a device context, as CreateBitmapDC makes it

    // The live Pen, Brush or DeviceContext a handle names, or null: null
    // for handles that are unknown, stale, deleted, or of another kind.
    template <class T>
    T* find(void* handle) {
        Slot* s = slotOf(handle);
        return s && !s->deleted ? std::get_if<T>(&s->object) : nullptr;
    }
    // What a device context has selected.
    const Pen& penOf(const DeviceContext& dc) { return std::get<Pen>(slotOf(dc.pen)->object); }
    const Brush& brushOf(const DeviceContext& dc) { return std::get<Brush>(slotOf(dc.brush)->object); }

    // SelectObject, DeleteObject of a pen or brush (false for anything
    // else) and DeleteDC, as gdi.h has them.
    void* select(DeviceContext& dc, void* handle);
    bool remove(void* handle);
    bool removeDC(void* handle);

    // Stock handles never change, so this needs no lock.
    void* stockObject(int which) const {
        return which >= 0 && which < int(stock_.size()) ? stock_[std::size_t(which)] : nullptr;
    }
    GdiObjectCounts counts() const;

private:
    struct Slot {
        std::uint32_t generation = 1;
        bool stock = false;
        bool deleted = false;  // DeleteObject was called; freed when no DC holds it
        int selections = 0;
        std::variant<std::monostate, Pen, Brush, DeviceContext> object;
    };

    HandleTable();
    void* insert(decltype(Slot::object) object);
    // The slot a handle names, deleted or not; null for a stale or unknown one.
    Slot* slotOf(void* handle);
    // The slot of a live pen or brush, or null.
    Slot* penOrBrush(void* handle);
    void release(void* handle);
    void free(Slot& slot);

    std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::array<void*, BLACK_PEN + 1> stock_{};  // by GetStockObject's number; null for those not kept
};

}  // namespace gdi
