/*
 * Forwards most queries to the owning GameObject and handles enabling and routines for one
 * component. `owner` must be set before nearly all of this is used.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace sf {

Component::~Component() = default;

Transform& Component::transform() const noexcept { return owner->transform(); }
Scene& Component::scene() const noexcept { return owner->scene(); }
const std::string& Component::name() const noexcept { return owner->name(); }
const std::string& Component::tag() const noexcept { return owner->tag(); }
bool Component::CompareTag(std::string_view tag) const noexcept { return owner->CompareTag(tag); }

bool Component::isActiveAndEnabled() const noexcept {
    return isEnabled && owner->activeInHierarchy() && !destroying && !owner->isDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (isEnabled == enabled) return;
    isEnabled = enabled;
    // Before Awake or on an inactive object only the flag changes, and no hook runs.
    if (!owner->activeInHierarchy() || !awoken) return;
    if (enabled && !enableNotified) {
        // Set before the hook, so disabling from inside OnEnable still gets its OnDisable.
        enableNotified = true;
        owner->scene().QueueStart(*this);
        OnEnable();
    } else if (!enabled && enableNotified) {
        enableNotified = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner->activeInHierarchy() || destroying) return {}; // as a deactivated object cannot run one
    // The packed handle is the owner key StopAllRoutines uses to find them. Disabling the
    // component alone does not stop them.
    return owner->scene().routines().Start(std::move(routine), handle().Packed());
}

void Component::StopRoutine(RoutineHandle& routine) {
    owner->scene().routines().Stop(routine);
    routine = {};
}

void Component::StopAllRoutines() { owner->scene().routines().StopAllOwnedBy(handle().Packed()); }

} // namespace sf
