// Checked 32-bit handles: type tag (top 4 bits) | generation (12 bits) | index
// (16 bits). A slot's generation moves on when it is freed, so a handle kept
// after its object died, a forged value or a handle of another type finds
// nothing instead of reaching freed memory.
//
// The one handle space of the layer: every kind of object that is reached by
// a handle (anchor blocks, queues, windows, presentation spaces, modules,
// memory objects) lives in a HandleTable of its own kind, and each kind has
// its own tag, so no handle of one kind is ever a live handle of another.
#pragma once

#include "pm/os2def.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace pm {

// One tag per kind of handle. Tag 0 is never used, so no handle is 0..4
// (NULLHANDLE and the special window handles).
enum class HandleType : ULONG {
    Anchor = 1,
    Queue = 2,
    Window = 3,
    PresentationSpace = 4,
    Module = 5,
    MemoryObject = 6,
};

constexpr ULONG handleTag(ULONG h) {
    return h >> 28;
}
constexpr ULONG handleGeneration(ULONG h) {
    return (h >> 16) & 0xfffu;
}
constexpr ULONG handleIndex(ULONG h) {
    return h & 0xffffu;
}
constexpr ULONG makeHandle(HandleType type, ULONG generation, ULONG index) {
    return (static_cast<ULONG>(type) << 28) | ((generation & 0xfffu) << 16) | (index & 0xffffu);
}

template <typename T, HandleType Type> class HandleTable {
  public:
    static constexpr std::size_t maxIndex = 0xffff;

    // The new object's handle, or NULLHANDLE when all 65535 slots are taken.
    ULONG add(std::unique_ptr<T> object) {
        std::size_t index = 0;
        if (!free_.empty()) {
            // Oldest freed slot first: a stale handle meets a new owner late.
            index = free_.front();
            free_.pop_front();
        } else if (slots_.size() <= maxIndex) {
            if (slots_.empty()) slots_.emplace_back(); // index 0 is never handed out
            index = slots_.size();
            slots_.emplace_back();
        } else {
            return NULLHANDLE;
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        ++live_;
        return makeHandle(Type, slot.generation, static_cast<ULONG>(index));
    }

    // nullptr for anything but a live handle of this table.
    T* get(ULONG handle) const {
        const Slot* slot = find(handle);
        return slot ? slot->object.get() : nullptr;
    }

    bool contains(ULONG handle) const { return find(handle) != nullptr; }

    // Takes the object out and retires the handle; nullptr for a bad handle.
    std::unique_ptr<T> remove(ULONG handle) {
        Slot* slot = const_cast<Slot*>(find(handle));
        if (!slot) return nullptr;
        std::unique_ptr<T> object = std::move(slot->object);
        slot->generation = (slot->generation + 1) & 0xfffu;
        free_.push_back(handleIndex(handle));
        --live_;
        return object;
    }

    std::size_t size() const { return live_; }

    // Every live handle, in slot order (a snapshot: callers may remove).
    std::vector<ULONG> handles() const {
        std::vector<ULONG> out;
        for (std::size_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].object)
                out.push_back(makeHandle(Type, slots_[i].generation, static_cast<ULONG>(i)));
        return out;
    }

  private:
    struct Slot {
        ULONG generation = 1;
        std::unique_ptr<T> object;
    };

    const Slot* find(ULONG handle) const {
        if (handleTag(handle) != static_cast<ULONG>(Type)) return nullptr;
        const ULONG index = handleIndex(handle);
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (!slot.object || slot.generation != handleGeneration(handle)) return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::deque<std::size_t> free_;
    std::size_t live_ = 0;
};

} // namespace pm
