#pragma once
// The stickman waiting beside the gun at the start: it joins the gun right after the first
// stickman the runner collects.

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class StartStickman : public MonoSingleton<StartStickman> {
public:
    // Lists this stickman and waits for the first collection.
    void Init();
    // Joins the gun once, then stops listening.
    void AddToGun();
    void OnDestroy() override;

private:
    void StopListening();
    EventToken collected;
    bool listening = false;
};

} // namespace sf::game
