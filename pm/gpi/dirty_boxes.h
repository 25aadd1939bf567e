// Where a presentation space drew since it was made: a few boxes rather than
// one around everything, so that a clock's colon and its seconds, drawn at
// one tick, do not send the minutes between them.
#pragma once

#include "pm/os2def.h"

#include <array>
#include <cstddef>
#include <span>

namespace pm {

// The box around both.
RECTL unite(const RECTL& a, const RECTL& b);

class DirtyBoxes {
  public:
    static constexpr std::size_t kMax = 4;

    // Joins every box that `box` overlaps or touches; past kMax boxes, the
    // one that grows least takes it.
    void add(const RECTL& box);
    // Disjoint, none touching another.
    std::span<const RECTL> boxes() const { return {boxes_.data(), count_}; }
    bool empty() const { return count_ == 0; }
    // The box around them all ({0,0,0,0} when empty).
    RECTL bounds() const;

  private:
    void put(const RECTL& box);

    std::array<RECTL, kMax> boxes_{};
    std::size_t count_ = 0;
};

} // namespace pm
