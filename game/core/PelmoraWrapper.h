#pragma once
// Forwards the level's start and fail to the publisher's analytics, and gives scene-bound controls
// one plain event call. Level completion is reported by the game manager, with its parameters.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class GameManager;

class PelmoraWrapper : public MonoSingleton<PelmoraWrapper> {
public:
    void PelmoraLevelStarted(int level);
    void PelmoraLevelFailed(int level);
    void PelmoraLevelCompleted(int level);
    // The event with the analytics level number and no parameters.
    void Event(const std::string& eventName);

    void Start() override;
    void OnDestroy() override;

private:
    Ref<GameManager> gameManager;
    EventToken levelStarted, levelFailed;
};

} // namespace sf::game
