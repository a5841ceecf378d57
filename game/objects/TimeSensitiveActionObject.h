#pragma once
// A base for objects that act only while a level runs: its action starts with the level and
// stops when the level is over, whatever the outcome.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace sf::game {

class TimeSensitiveActionObject : public Component {
public:
    virtual void StartAction(int level) = 0;
    virtual void StopAction() = 0;

    void Start() override;
    void OnDestroy() override;

private:
    EventToken levelStarted, levelFinished;
    bool listening = false;
};

} // namespace sf::game
