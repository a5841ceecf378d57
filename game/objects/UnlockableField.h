#pragma once
// Base of a field the runner unlocks (a payment area's drop-off): the scene hooks its events;
// what unlocking does belongs to the derived field.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace sf::game {

class UnlockableField : public Component {
public:
    Event<> OnUnlocked;
    Event<> OnInitunlocked;
    bool _isActivated = false;

    virtual void Unlock() = 0;
    virtual void InitUnlock() = 0;

    [[nodiscard]] Vec3 GetWorldPos() const;
    [[nodiscard]] bool IsActivated() const noexcept { return _isActivated; }
};

} // namespace sf::game
