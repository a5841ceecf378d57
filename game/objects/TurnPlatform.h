#pragma once
// A turning platform carrying obstacles and rewards: it holds still until the level starts, then
// turns for ever; its rewards are ready to be picked up from the start.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class Rotator;

class TurnPlatform : public Component {
public:
    Ref<Rotator> rotator; // switched off until the level starts
    std::vector<Ref<Transform>> breakeRewards; // each with an IBreakeReward

    void Start() override;
    void OnDestroy() override;
    void StartTurning(int level);

private:
    EventToken levelStarted;
    bool listening = false;
};

} // namespace sf::game
