#pragma once
// Marks the root of the built level and carries its gun limit and environment.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/RoadPath.h"

namespace sf::game {

class Level : public Component {
public:
    int maxGunIndex = 0;       // highest gun index this level allows
    int environmentIndex = 0;  // which environment theme to show
    bool isVarianted = false;  // the level has a short and a long variant
    std::vector<Ref<GameObject>> variants; // 0: short, 1: long
    std::shared_ptr<const RoadPath> roadPath; // the curved road the level lies along; null when straight

    // Shows the short or the long variant as the remote switch says.
    void Start() override;
};

} // namespace sf::game
