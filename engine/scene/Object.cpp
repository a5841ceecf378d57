/*
 * Gives each Object a slot in one process-wide table when it is constructed and takes the slot
 * back when it is destroyed, so that Resolve can turn an index and generation into the live
 * pointer or null.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace sf {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{1}; // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() {
    Registry& r = Objects();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    selfHandle = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = Objects();
    Slot& slot = r.slots[selfHandle.index];
    slot.object = nullptr;
    // A slot 5 freed at generation 1 is handed out again as {5, 2}, so an old handle {5, 1}
    // resolves to null even with a new object there.
    ++slot.generation;
    r.freeSlots.push_back(selfHandle.index);
    --r.live;
}

Object* Object::Resolve(Handle handle) noexcept {
    const Registry& r = Objects();
    if (handle.index == 0 || handle.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::uint32_t Object::liveCount() noexcept { return Objects().live; }

} // namespace sf
