/*
 * Turns the frame's touches into press, drag, release and click calls on UI handlers. Update
 * passes the touches one by one to Route, which finds the slot in `pointers` by finger id and
 * calls Begin, Move or End for the phase. Begin fixes the handler for the whole press; End
 * raycasts again only to decide on a click. One reference shared by all instances names the one
 * that routes, and the others leave Update early.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace sf::ui {
namespace {

Ref<EventSystem>& Routing() {
    static Ref<EventSystem> routing;
    return routing;
}

} // namespace

// An id with no current touch gives false, even when the mouse is over the UI.
bool EventSystem::IsPointerOverUI(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        if (touch.fingerId == fingerId) return Canvas::RaycastAll(touch.position) != nullptr;
    }
    return false;
}

bool EventSystem::IsPointerOverUI() {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Canvas::RaycastAll(Input::GetTouch(i).position)) return true;
    return Canvas::RaycastAll(Input::mousePosition()) != nullptr;
}

PointerHandler* EventSystem::HandlerAt(Vec2 pixel) {
    const Graphic* hit = Canvas::RaycastAll(pixel);
    return hit ? NearestHandler(*hit) : nullptr;
}

void EventSystem::OnEnable() {
    Ref<EventSystem>& routing = Routing();
    const EventSystem* other = routing.Get();
    if (!other || !other->isActiveAndEnabled())
        routing = this;
    else if (other != this)
        Log::Warning("second EventSystem '" + gameObject().name() + "' stays idle while '" +
                     other->gameObject().name() + "' routes pointers");
}

void EventSystem::Update() {
    Ref<EventSystem>& routing = Routing();
    const EventSystem* current = routing.Get();
    // An idle instance takes over here, on its next Update after the routing one is gone or
    // disabled.
    if (!current || !current->isActiveAndEnabled()) {
        routing = this; // the one routing went away
        current = this;
    }
    if (current != this) return;
    for (int i = 0; i < Input::touchCount(); ++i)
        Route(Input::GetTouch(i));
}

void EventSystem::OnDisable() {
    // Only the routing instance clears the reference, so disabling an idle one does not stop the
    // other.
    if (Routing() == this) Routing() = nullptr;
    for (Pointer& p : pointers) {
        if (!p.down) continue;
        if (PointerHandler* handler = p.handler.Get(); handler && handler->isActiveAndEnabled()) {
            handler->OnPointerUp(p.data);
            if (p.dragging) handler->OnEndDrag(p.data);
        }
        p = Pointer{};
    }
}

void EventSystem::Route(const Touch& touch) {
    // The finger id is the array index, so ids outside the array are ignored.
    if (touch.fingerId < 0 || touch.fingerId >= static_cast<int>(pointers.size())) return;
    Pointer& p = pointers[static_cast<size_t>(touch.fingerId)];
    switch (touch.phase) {
    case TouchPhase::Began:
        if (p.down) End(p, touch, true); // its end was never seen: let it go without a click
        Begin(p, touch);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (p.down) Move(p, touch);
        break;
    case TouchPhase::Ended:
        if (p.down) End(p, touch, false);
        break;
    case TouchPhase::Canceled:
        if (p.down) End(p, touch, true);
        break;
    }
}

void EventSystem::Begin(Pointer& p, const Touch& touch) {
    p = Pointer{};
    p.down = true;
    p.data.fingerId = touch.fingerId;
    p.data.position = p.data.pressPosition = touch.position;
    PointerHandler* handler = HandlerAt(touch.position);
    // Stored even when null: the slot stays down without a handler, so a finger that slides onto a
    // control later does not press it.
    p.handler = handler;
    if (handler) handler->OnPointerDown(p.data);
}

void EventSystem::Move(Pointer& p, const Touch& touch) {
    p.data.delta = touch.position - p.data.position;
    p.data.position = touch.position;
    PointerHandler* handler = p.handler.Get();
    // A resting finger has zero delta and raises no drag; the position above is updated even
    // without a handler.
    if (!handler || !handler->isActiveAndEnabled() || p.data.delta == Vec2(0.0f)) return;
    if (!p.dragging) {
        // Measured from the press point, so slow moves add up: at a threshold of 10, steps of 4
        // pixels in one direction begin the drag on the third (12), and the OnDrag that follows
        // carries a delta of 4.
        const bool far = glm::length(p.data.position - p.data.pressPosition) >= dragThreshold;
        if (!far && handler->usesDragThreshold()) return;
        p.dragging = true;
        handler->OnBeginDrag(p.data);
    }
    handler->OnDrag(p.data);
}

void EventSystem::End(Pointer& p, const Touch& touch, bool canceled) {
    p.data.delta = touch.position - p.data.position;
    p.data.position = touch.position;
    const Pointer ended = p;
    p = Pointer{}; // free before calling out: a handler may start a new press of this finger
    PointerHandler* handler = ended.handler.Get();
    if (!handler || !handler->isActiveAndEnabled()) return;
    handler->OnPointerUp(ended.data);
    // HandlerAt returns only active handlers, so one that its own OnPointerUp disabled gets no
    // click. A drag that ends over its handler still clicks.
    if (!canceled && HandlerAt(touch.position) == handler) handler->OnPointerClick(ended.data);
    if (ended.dragging && handler->isActiveAndEnabled())
        handler->OnEndDrag(ended.data); // the click may hide it
}

// Starts at the graphic's own object. Disabled handlers are passed over, so an ancestor can take
// the pointer; on one object the first in component order wins.
PointerHandler* EventSystem::NearestHandler(const Graphic& target) {
    for (const Transform* t = &target.transform(); t; t = t->parent())
        for (const auto& owned : t->gameObject().components())
            if (auto* handler = dynamic_cast<PointerHandler*>(owned.get());
                handler && handler->isActiveAndEnabled())
                return handler;
    return nullptr;
}

} // namespace sf::ui
