#pragma once
// The records of a tween pool by target, so that killing the tweens of one object costs what that
// object has rather than a scan of every tween. An open-addressing table (linear probing,
// backward-shift removal) maps a target to the list of its records, kept in creation order;
// the lists run through per-record links. Everything is sized with the pool: adding, removing
// and listing allocate nothing.

#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"

namespace sf {

class TweenTargetIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // Room for records 0 to `records` - 1; only ever grows.
    void Resize(std::uint32_t records);
    // Files `record`, created as the `order`-th of its pool, under `target` (a null target files
    // nothing), leaving whatever target it had before.
    void Set(std::uint32_t record, Handle target, std::uint64_t order);
    void Remove(std::uint32_t record);

    // The first record of `target`, then each one's next, in creation order; kNone ends.
    [[nodiscard]] std::uint32_t First(Handle target) const noexcept;
    [[nodiscard]] std::uint32_t Next(std::uint32_t record) const noexcept { return links[record].next; }

private:
    struct Slot {
        Handle target; // null: empty
        std::uint32_t head = kNone, tail = kNone;
    };
    struct Link {
        Handle target;
        std::uint64_t order = 0;
        std::uint32_t previous = kNone, next = kNone;
    };

    [[nodiscard]] std::uint32_t SlotOf(Handle target) const noexcept; // its slot, or the empty one it would take
    [[nodiscard]] std::uint32_t Home(Handle target) const noexcept;
    void Rehash(std::uint32_t slotCount);
    void EraseSlot(std::uint32_t slot);

    std::vector<Slot> slots; // a power of two, at least twice the records: probes stay short
    std::vector<Link> links; // by record
};

} // namespace sf
