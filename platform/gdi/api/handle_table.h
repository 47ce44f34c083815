// Drawing calls: the table behind every handle.
//
// A handle encodes a slot index and the slot's generation. Freeing a slot
// bumps its generation, so every handle to the old object fails its lookup
// from then on, whatever the slot holds next. Handles are never dereferenced.
#pragma once

#include "gdi/api/objects.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

namespace gdi {

enum class Kind : std::uint8_t { Free, Pen, Brush, DC };

class HandleTable {
public:
    // The one table of the process, with its stock objects.
    static HandleTable& instance();

    // Every call below must hold this lock, for no longer than a lookup:
    // drawing copies what it needs and paints without it.
    std::mutex& mutex() { return mutex_; }

    void* add(Pen pen);
    void* add(Brush brush);
    void* add(std::unique_ptr<DeviceContext> dc);

    // The live object a handle names, or null: null for handles that are
    // unknown, stale, deleted, or of another kind.
    Pen* pen(const void* handle);
    Brush* brush(const void* handle);
    DeviceContext* dc(const void* handle);
    Kind kindOf(const void* handle);

    // Stock handles never change, so these need no lock.
    void* stockObject(int which) const;
    Pen& penAt(std::uint32_t slot) { return std::get<Pen>(slots_[slot].object); }
    Brush& brushAt(std::uint32_t slot) { return std::get<Brush>(slots_[slot].object); }
    void* handleOf(std::uint32_t slot) const;
    std::uint32_t slotOf(const void* handle) const;

    // Selection bookkeeping: a slot selected into a DC is not freed while
    // selected, even after DeleteObject.
    void retain(std::uint32_t slot) { ++slots_[slot].selections; }
    void release(std::uint32_t slot);

    // DeleteObject for a pen or brush; false for anything else.
    bool remove(const void* handle);
    // DeleteDC.
    bool removeDC(const void* handle);

    GdiObjectCounts counts() const;

private:
    struct Slot {
        std::uint32_t generation = 1;
        Kind kind = Kind::Free;
        bool stock = false;
        bool deleted = false;  // DeleteObject was called; freed when no DC holds it
        int selections = 0;
        std::variant<std::monostate, Pen, Brush, std::unique_ptr<DeviceContext>> object;
    };

    HandleTable();
    void* insert(Kind kind, decltype(Slot::object) object);
    Slot* live(const void* handle, Kind kind);
    void free(std::uint32_t slot);

    std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    void* whiteBrush_ = nullptr;
    void* nullBrush_ = nullptr;
    void* blackPen_ = nullptr;
};

}  // namespace gdi
