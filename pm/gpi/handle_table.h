// A table of small objects reached through checked 32-bit handles: a type tag
// in the top 4 bits, a 12-bit generation and a 16-bit slot index. A freed slot
// bumps its generation, so a stale handle (or a forged one) finds nothing.
#pragma once

#include "pm/os2def.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace pm {

template <typename T> class HandleTable {
  public:
    explicit HandleTable(ULONG tag) : tag_(tag & 0xFu) {}

    // NULLHANDLE when all 65535 slots are taken.
    LHANDLE add(std::unique_ptr<T> object) {
        std::size_t index = takeSlot();
        if (index == kNoSlot) return NULLHANDLE;
        Slot& s = slots_[index];
        s.object = std::move(object);
        ++live_;
        return encode(index, s.generation);
    }

    T* find(LHANDLE h) const {
        const Slot* s = slotOf(h);
        return s ? s->object.get() : nullptr;
    }

    // The object leaves the table; the caller may still use it.
    std::unique_ptr<T> remove(LHANDLE h) {
        const Slot* found = slotOf(h);
        if (!found) return nullptr;
        Slot* s = &slots_[static_cast<std::size_t>(found - slots_.data())];
        std::unique_ptr<T> out = std::move(s->object);
        s->generation = nextGeneration(s->generation);
        free_.push_back(static_cast<std::size_t>(s - slots_.data()));
        --live_;
        return out;
    }

    std::size_t liveCount() const { return live_; }

    // Visits every live object as (handle, object).
    template <typename F> void forEach(F&& f) const {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) f(encode(i, slots_[i].generation), *slots_[i].object);
    }

  private:
    struct Slot {
        ULONG generation = 1;
        std::unique_ptr<T> object;
    };
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    // Index 0 is never handed out, so no valid handle has a zero low half.
    static constexpr std::size_t kMaxSlots = 0x10000;

    std::size_t takeSlot() {
        if (!free_.empty()) {
            std::size_t i = free_.back();
            free_.pop_back();
            return i;
        }
        if (slots_.empty()) slots_.emplace_back(); // index 0, never used
        if (slots_.size() >= kMaxSlots) return kNoSlot;
        slots_.emplace_back();
        return slots_.size() - 1;
    }

    static ULONG nextGeneration(ULONG g) { return g == 0xFFFu ? 1u : g + 1u; }

    LHANDLE encode(std::size_t index, ULONG generation) const {
        return (tag_ << 28) | (generation << 16) | static_cast<ULONG>(index);
    }

    const Slot* slotOf(LHANDLE h) const {
        if ((h >> 28) != tag_) return nullptr;
        std::size_t index = h & 0xFFFFu;
        ULONG generation = (h >> 16) & 0xFFFu;
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        if (!s.object || s.generation != generation) return nullptr;
        return &s;
    }

    ULONG tag_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
    std::size_t live_ = 0;
};

} // namespace pm
