#pragma once
// What the level's outcome reads of a breakable level-end course: found only while the course
// is shown, so a level that ends in the cross finds none.

#include "game/services/Params.h"

namespace sf::game {

class ILevelEndCourse {
public:
    virtual ~ILevelEndCourse() = default;
    // The level-completed report: the stickmen on the gun, `collectedMoney` and the blocks reached.
    [[nodiscard]] virtual Params LevelCompletedReport(int collectedMoney) const = 0;
};

} // namespace sf::game
