/*
 * Keeps, for each target, a doubly linked list of record numbers in creation order, found through
 * a hash table. The slots hold each list's head and tail, while the links, indexed by record, hold
 * the neighbours and the target needed to find the slot again. Resize must cover a record before
 * Set or Remove touches it. A slot is freed as soon as its list runs empty.
 */
#include "engine/tween/TweenTargetIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace sf {
namespace {

constexpr std::uint32_t kFewestSlots = 16;

} // namespace

void TweenTargetIndex::Resize(std::uint32_t records) {
    if (records <= links.size()) return;
    links.resize(records);
    // A power of two lets a mask stand in for modulo when probing. 256 records ask for 512 slots,
    // so at least half stay empty and each probe ends.
    const std::uint32_t wanted = std::bit_ceil(std::max(kFewestSlots, records * 2));
    if (wanted > slots.size()) Rehash(wanted);
}

std::uint32_t TweenTargetIndex::Home(Handle target) const noexcept {
    // Fibonacci hashing: handles of neighbouring objects spread over the table.
    const std::uint64_t mixed = target.Packed() * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(mixed >> 32) & static_cast<std::uint32_t>(slots.size() - 1);
}

std::uint32_t TweenTargetIndex::SlotOf(Handle target) const noexcept {
    const auto mask = static_cast<std::uint32_t>(slots.size() - 1);
    std::uint32_t i = Home(target);
    while (slots[i].target.index != 0 && slots[i].target != target)
        i = (i + 1) & mask;
    return i;
}

void TweenTargetIndex::Rehash(std::uint32_t slotCount) {
    std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(slotCount));
    // Lists are chained by record number, so moving the slots leaves the links valid.
    for (const Slot& s : old)
        if (s.target.index != 0) slots[SlotOf(s.target)] = s;
}

void TweenTargetIndex::Set(std::uint32_t record, Handle target, std::uint64_t order) {
    Remove(record);
    if (target.index == 0) return;
    Link& link = links[record];
    link.target = target;
    link.order = order;
    Slot& slot = slots[SlotOf(target)];
    if (slot.target.index == 0) {
        slot = {target, record, record};
        return;
    }
    // Almost always the newest: found at the tail.
    std::uint32_t before = slot.tail;
    // Walks back past younger records, since a record may be filed again under another target long
    // after its creation. With orders 3 and 9 listed, order 5 stops at 3 and goes between them.
    while (before != kNone && links[before].order > order)
        before = links[before].previous;
    const std::uint32_t after = before == kNone ? slot.head : links[before].next;
    link.previous = before;
    link.next = after;
    (before == kNone ? slot.head : links[before].next) = record;
    (after == kNone ? slot.tail : links[after].previous) = record;
}

void TweenTargetIndex::Remove(std::uint32_t record) {
    Link& link = links[record];
    if (link.target.index == 0) return;
    const std::uint32_t at = SlotOf(link.target);
    Slot& slot = slots[at];
    (link.previous == kNone ? slot.head : links[link.previous].next) = link.next;
    (link.next == kNone ? slot.tail : links[link.next].previous) = link.previous;
    // This also clears next, so a caller walking the list must read Next before removing the
    // record.
    link = Link{};
    if (slot.head == kNone) EraseSlot(at);
}

// Backward-shift removal: later entries of the probe run move up, so no tombstones pile up.
void TweenTargetIndex::EraseSlot(std::uint32_t slot) {
    const auto mask = static_cast<std::uint32_t>(slots.size() - 1);
    std::uint32_t hole = slot;
    slots[hole] = Slot{};
    for (std::uint32_t j = (hole + 1) & mask; slots[j].target.index != 0; j = (j + 1) & mask) {
        // Moving an entry ahead of its home would hide it from SlotOf. With the hole at 3 and j at
        // 5, home 4 stays put, while home 3 moves into the hole.
        const std::uint32_t home = Home(slots[j].target);
        // Entry j may fill the hole unless its home lies cyclically in (hole, j].
        const bool homeBetween = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (homeBetween) continue;
        slots[hole] = slots[j];
        slots[j] = Slot{};
        hole = j;
    }
}

std::uint32_t TweenTargetIndex::First(Handle target) const noexcept {
    // Before the first Resize there are no slots to probe.
    if (target.index == 0 || slots.empty()) return kNone;
    const Slot& slot = slots[SlotOf(target)];
    return slot.target.index != 0 ? slot.head : kNone;
}

} // namespace sf
