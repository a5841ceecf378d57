#pragma once
// Internal to PhysicsWorld: turns the trigger overlaps found in each fixed step into
// OnTriggerEnter (first step of an overlap), OnTriggerStay (each later step) and OnTriggerExit
// (the first step without it), on both sides. Each side's hook goes to every active and enabled
// component of the collider's object, and of its body's object when that is another one, with
// the other side's collider. Events are delivered in the order of the pair's collider serials.
//
// A collider that leaves the world (disabled, deactivated, destroyed) ends its overlaps at once:
// the exits go out right away, or behind the events being delivered when a hook caused it. Its
// own side gets them too, so a collider disabled by its own script tells the other components
// on its object; a deactivated or destroyed object has no active component left to tell.
// Hooks may move, disable, create or destroy anything: nothing is deleted during a step, events
// are read by index from a list that may grow, and an overlap ended by a hook gets no more
// Enter or Stay.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"

namespace sf {

class Collider;
class GameObject;

class TriggerTracker {
public:
    TriggerTracker();

    void BeginStep();                          // forget the overlaps collected last step
    void AddOverlap(Collider& a, Collider& b); // an overlap found in this step
    void EndStep();                            // compares with the last step and delivers
    void Forget(const Collider& collider);     // it left the world: its overlaps end now

    [[nodiscard]] std::size_t overlapCount() const noexcept; // overlaps going on

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t key; // lower serial in the high half: the delivery order
        Collider* a;
        Collider* b;
        Handle handleA, handleB;
        bool entered = false; // its Enter went out
        bool ended = false;   // ended by Forget
    };
    struct Event {
        Phase phase;
        Collider* a;
        Collider* b;
        Handle handleA, handleB;
        std::int64_t pair; // index in `pairs` for Enter and Stay, -1 for Exit
    };

    void Queue(Phase phase, const Pair& pair, std::int64_t index);
    void Deliver();
    static void Notify(Collider& self, Collider& other, Phase phase);
    static void NotifyObject(GameObject& object, Collider& other, Phase phase);

    std::vector<Pair> pairs;   // overlaps of the last step, sorted by key
    std::vector<Pair> found;   // overlaps of this step, being collected
    std::vector<Event> events; // to deliver
    bool delivering = false;
};

} // namespace sf
