#pragma once
// Takes pointer events routed by the EventSystem. A pointer that goes down on a graphic goes to the
// nearest handler up the tree from it; that handler keeps the pointer until it lifts: it gets the
// up, the drag, and the click when the pointer lifts over it again. Derive and override, or
// subscribe to the events; the overrides raise the events, so a derived class that overrides
// calls the base to keep them.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace sf::ui {

struct PointerEventData {
    int fingerId = 0;               // the touch's id (the mouse is touch 0)
    Vec2 position{0.0f, 0.0f};      // window pixels, origin lower left
    Vec2 pressPosition{0.0f, 0.0f}; // where it went down
    Vec2 delta{0.0f, 0.0f};         // pixels since the last event of this pointer
};

class PointerHandler : public Component {
public:
    Event<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick;
    Event<const PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    virtual void OnPointerDown(const PointerEventData& e) { onPointerDown.Raise(e); }
    virtual void OnPointerUp(const PointerEventData& e) { onPointerUp.Raise(e); }
    virtual void OnPointerClick(const PointerEventData& e) { onPointerClick.Raise(e); }
    virtual void OnBeginDrag(const PointerEventData& e) { onBeginDrag.Raise(e); }
    virtual void OnDrag(const PointerEventData& e) { onDrag.Raise(e); }
    virtual void OnEndDrag(const PointerEventData& e) { onEndDrag.Raise(e); }

    // False: dragging starts with the first move rather than after the EventSystem's threshold.
    [[nodiscard]] virtual bool usesDragThreshold() const noexcept { return true; }
};

} // namespace sf::ui
